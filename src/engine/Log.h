#pragma once
// The diagnostic log. Lines go to stderr with their level; the whole log can be switched off (the
// service hub's debug flag does that), and the threshold keeps chatty levels out of test output.
// Messages are built with Concat, which streams every argument in turn.

#include <sstream>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

template <class... A>
std::string Concat(A&&... a) {
    std::ostringstream out;
    (out << ... << std::forward<A>(a));
    return out.str();
}

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Debug(A&&... a) {
        Emit(LogLevel::Debug, std::forward<A>(a)...);
    }
    template <class... A>
    static void Info(A&&... a) {
        Emit(LogLevel::Info, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warning(A&&... a) {
        Emit(LogLevel::Warning, std::forward<A>(a)...);
    }
    template <class... A>
    static void Error(A&&... a) {
        Emit(LogLevel::Error, std::forward<A>(a)...);
    }

    // The application's diagnostic switch; when off nothing is written.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetThreshold(LogLevel level);

    // Tests capture what would have been written, whatever the switch and threshold.
    static void BeginCapture();
    static std::string EndCapture();

private:
    template <class... A>
    static void Emit(LogLevel level, A&&... a) {
        if (Wants(level)) Write(level, Concat(std::forward<A>(a)...));
    }
    static bool Wants(LogLevel level);
};

}  // namespace Engine
