// One tenth raised to a number of decimals, the size of one unit in the last decimal place.
#pragma once

// The double nearest to the exact value of 0.1^decimals, where 0.1 is the double nearest to one
// tenth: what a correctly rounded pow(0.1, decimals) gives. Computed exactly here rather than by
// the C library's pow, whose last bit differs between platforms, so that a vertex matches at the
// same tolerance everywhere. `decimals` is 0 or more; from 324 on the result is 0.
double tenthPower(int decimals);
