// Position of the last non-blank character of a text.
#include "vellib/gen/textRoutines.h"

void chrlnb(const char *text, std::size_t &position, std::size_t length) {
  position = nindxr(text, " ", length, 1);
}
