// The pairs of a tolerance sweep that no other pair beats on both counts: more points removed
// and a smaller largest deviation.
#pragma once

#include "sweepResult.h"

#include <cstddef>
#include <span>
#include <vector>

// The indices of the pairs on the front, in order of increasing largest deviation. A pair beats
// another when its reduction is at least as large and its largest deviation at most as large,
// one of them strictly; a pair that nothing beats is on the front. Pairs with equal figures do not
// beat each other, so all of them are on the front, in index order. A pair whose largest
// deviation is not finite takes no part: it is not on the front and beats no other.
std::vector<std::size_t> paretoFront(std::span<const PairFigures> pairs);
