// How a run of the filter over its input ended.
#pragma once

enum class RunStatus {
  complete,
  readFailure,       // the input reported an error that is not its end
  writeFailure,      // the output could not be written
  allocationFailure, // memory for a point or its text ran out
};
