// How a run of the filter over its input ended.
#pragma once

enum class RunStatus {
  complete,
  readFailure,       // the input reported an error that is not its end
  writeFailure,      // the output could not be written
  allocationFailure, // memory ran out, or a cross-section outgrew what its records can count
  // An observer asked for no more cross-sections: the output ends after the line that finished
  // the one it stopped at. No failure of the input or the output.
  stopped,
};
