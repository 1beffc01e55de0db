/*
 * Sends log messages to one replaceable sink. The mutex, sink and minimum level are function-local
 * statics made on first use, so logging also works while other globals are being constructed.
 * Write holds the mutex while the sink runs, so a sink must not call Write or SetSink itself: the
 * mutex is not recursive.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace eng {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

void StderrSink(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = StderrSink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    if (level < MinimumLevel()) {
        return;
    }
    // A message is one line: embedded line breaks would split it for whoever reads the log. The buffer
    // keeps its room, so logging during play allocates nothing once warmed.
    if (message.find_first_of("\r\n") == std::string_view::npos) {
        CurrentSink()(level, message);
        return;
    }
    // Shared by all threads, which the lock held above allows.
    static std::string line;
    line.assign(message);
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    CurrentSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    // An empty sink stands for stderr, as calling an empty std::function would throw.
    CurrentSink() = sink ? std::move(sink) : Sink(StderrSink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(SinkMutex());
    MinimumLevel() = level;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

// Nested captures must end in reverse order, or a destroyed one would be put back as the sink.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const auto& line : lines_) {
        // Counts lines, not occurrences: a line holding the fragment twice adds one.
        if (line.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace eng
