// The number character test on a terminated text.
#include "VelDouble.h"

#include "numberText.h"

int isaNumber(const char *text) {
  return scanNumberText(text).passes ? 1 : 0;
}
