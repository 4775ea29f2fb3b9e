// The functions the browser page's worker calls in the WebAssembly module: texts in as C
// strings, answers left in one reply buffer that the worker copies out by pointer and length, so
// that bytes such as the CSV's arrive exactly. Built only by emscripten (web/CMakeLists.txt).
#include "webSession.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

namespace {
WebSession session;
WebReply reply;

PageSettings settingsOf(const char *distance, const char *slope, const char *maxPoints,
                        const char *maxDeviation, const char *maxRise) {
  return {distance, slope, maxPoints, maxDeviation, maxRise};
}

// Answers a request; what escapes the session (memory for the reply itself) answers with the
// message alone.
template <class Request> int answer(Request &&request) {
  try {
    reply = WebReply();
    reply = request();
  } catch (...) {
    reply.ok = false;
    reply.text = "{\"ok\":false,\"message\":\"Memory allocation failure.\"}";
  }
  return reply.ok ? 1 : 0;
}
} // namespace

extern "C" {
// Thins the file at `inputPath` into `outputPath` and keeps the report (WebSession::thin).
EMSCRIPTEN_KEEPALIVE int vzThin(const char *inputPath, const char *inputName,
                                const char *outputPath, const char *distance, const char *slope,
                                const char *maxPoints, const char *maxDeviation,
                                const char *maxRise) {
  return answer([&] {
    return session.thin(inputPath, inputName, outputPath,
                        settingsOf(distance, slope, maxPoints, maxDeviation, maxRise));
  });
}

// 1 when vzPlot needs the file to draw `row`.
EMSCRIPTEN_KEEPALIVE int vzPlotNeedsFile(int row) {
  return row >= 0 && session.needsFile(static_cast<std::size_t>(row)) ? 1 : 0;
}

// The SVG of a row of the last thin; `inputPath` is read only when vzPlotNeedsFile said so.
EMSCRIPTEN_KEEPALIVE int vzPlot(int row, const char *inputPath) {
  return answer([&] {
    // A negative row is no row: as far past the end as a row can be.
    std::size_t index = row < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(row);
    return session.plot(index, inputPath);
  });
}

// The sweep of the file at `inputPath` with the report's default lists.
EMSCRIPTEN_KEEPALIVE int vzSweep(const char *inputPath, const char *inputName,
                                 const char *maxPoints, const char *maxDeviation,
                                 const char *maxRise) {
  return answer([&] {
    return session.sweep(inputPath, inputName,
                         settingsOf("", "", maxPoints, maxDeviation, maxRise));
  });
}

// The last thin's CSV and report page: their bytes in the reply, or the message.
EMSCRIPTEN_KEEPALIVE int vzCsv() {
  return answer([] { return session.csv(); });
}
EMSCRIPTEN_KEEPALIVE int vzPage() {
  return answer([] { return session.page(); });
}

// The last reply's bytes, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char *vzReplyData() {
  return reply.text.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t vzReplySize() {
  return reply.text.size();
}
// Gives the reply's memory back once it has been copied out.
EMSCRIPTEN_KEEPALIVE void vzReplyRelease() {
  reply = WebReply();
}
}
