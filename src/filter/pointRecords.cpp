// Parsing of point lines into records, record storage, and distances.
#include "pointRecords.h"

#include "RWCRegexp.h"
#include "RecordPool.h"

#include <algorithm>
#include <cmath>

namespace {
const RWCRegexp separatorRun("[ \t\n,]+");

struct Split {
  bool found;
  std::string_view field;     // the text before the first separator run
  std::string_view remainder; // the text from the first character after that run
};

bool isSeparator(char c) {
  return separatorRun.matches(static_cast<unsigned char>(c));
}

// Splits off the first field. Fails unless the field is followed by a separator run and then
// by a further character.
Split split(std::string_view s) {
  std::size_t run = 0;
  while (run < s.size() && !isSeparator(s[run]))
    ++run;
  std::size_t next = run + 1;
  while (next < s.size() && isSeparator(s[next]))
    ++next;
  if (next >= s.size())
    return {false, {}, {}};
  return {true, s.substr(0, run), s.substr(next)};
}

std::string_view stripBlanks(std::string_view s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The integer at the start of the tail (after white space and a sign) is exactly 1.
bool leadingIntegerIsOne(std::string_view tail) {
  std::size_t i = tail.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string_view::npos)
    return false;
  if (tail[i] == '+')
    ++i;
  else if (tail[i] == '-')
    return false;
  while (i < tail.size() && tail[i] == '0')
    ++i;
  if (i == tail.size() || tail[i] != '1')
    return false;
  ++i;
  return i == tail.size() || tail[i] < '0' || tail[i] > '9';
}

// The line without the field that follows its last coordinate.
std::string_view cutAfterLastCoordinate(std::string_view line, std::string_view lastField) {
  auto fieldEnd = static_cast<std::size_t>(lastField.data() + lastField.size() - line.data());
  std::size_t lastComma = line.rfind(',');
  if (lastComma != std::string_view::npos && lastComma >= fieldEnd)
    return line.substr(0, lastComma);
  return line.substr(0, fieldEnd);
}

static_assert(alignof(ptIn2space) <= RecordPool::slotAlignment &&
              alignof(ptIn3space) <= RecordPool::slotAlignment);

// One pool per thread: a record is created and destroyed on the thread that thins its
// cross-section, so no pool is ever shared.
RecordPool &recordPool() {
  thread_local RecordPool pool(std::max(sizeof(ptIn2space), sizeof(ptIn3space)));
  return pool;
}
} // namespace

ptIn2space::ptIn2space(std::string_view line) : text(line) {
  std::string_view s = stripBlanks(line);
  Split first = split(s);
  if (!first.found)
    return;
  x.set(first.field);
  Split second = split(first.remainder);
  if (second.found) {
    y.set(second.field);
    text = cutAfterLastCoordinate(line, second.field);
  } else {
    y.set(first.remainder);
  }
  valid = x.isDefined() && y.isDefined() ? 1 : 0;
}

ptIn3space::ptIn3space(std::string_view line) {
  text = line;
  std::string_view s = stripBlanks(line);
  Split first = split(s);
  if (!first.found)
    return;
  x.set(first.field);
  Split second = split(first.remainder);
  if (!second.found)
    return;
  y.set(second.field);
  Split third = split(second.remainder);
  if (third.found) {
    z.set(third.field);
    vertex = leadingIntegerIsOne(third.remainder) ? 1 : 0;
    text = cutAfterLastCoordinate(line, third.field);
  } else {
    z.set(second.remainder);
  }
  valid = x.isDefined() && y.isDefined() && z.isDefined() ? 1 : 0;
}

void *ptIn2space::operator new(std::size_t, const std::nothrow_t &) noexcept {
  return recordPool().allocate();
}
void ptIn2space::operator delete(ptIn2space *record, std::destroying_delete_t) noexcept {
  // A ptIn3space begins with its ptIn2space part, so either way this is the slot's address.
  recordPool().release(record);
}
void ptIn2space::operator delete(void *record, const std::nothrow_t &) noexcept {
  recordPool().release(record);
}

double pt2ptDist3D(const ptIn3space *a, const ptIn3space *b) {
  double dx = a->x - b->x;
  double dy = a->y - b->y;
  double dz = a->z - b->z;
  return std::sqrt((dx * dx + dy * dy) + dz * dz);
}

double pt2ptDist2D(const ptIn2space *a, const ptIn2space *b) {
  double dx = a->x - b->x;
  double dy = a->y - b->y;
  return std::sqrt(dx * dx + dy * dy);
}
