#pragma once

#include <QString>

#include <optional>

// The page-to-app bridge: what a page means by navigating to an address. Pure text work,
// so it can be tested and fuzzed without a web view.
namespace WebBridge {

enum class Route {
    Load,          // not for the bridge: the page loads it
    ShowOffice,    // "bsdt://" + office index
    Call,          // "tel:…", the whole address
    OpenOutside,   // "system://" + six skipped characters + host and path
    AppCommand,    // "http://app//" + command text
};

struct Action {
    Route route = Route::Load;
    // ShowOffice: the index; Call: the address; OpenOutside: the text after the skipped
    // characters (may be empty); AppCommand: the command text (appActionStr).
    QString argument;
};

// Prefixes are tested in order and compared exactly.
Action route(const QString &address);

// "http://" + the argument of an OpenOutside action; empty when there is nothing to open.
QString outsideAddress(const Action &action);

enum class Command {
    None,           // unknown name or argument, or no argument at all
    GrfwLogin,      // "grfw:login"
    NsrxxLogin,     // "nsrxx:login"
    Alert,          // "toast:…" or "dialog:…"
    ShowLoading,    // "loadingDialog:show"
    CloseLoading,   // "loadingDialog:close"
};

struct AppCommand {
    Command command = Command::None;
    QString name;
    QString argument;
    // Alert only: the decoded message, absent when the argument is not percent-encoded UTF-8.
    std::optional<QString> message;
};

// Only the text before the first ";" counts; the name ends at the first ":" and the
// argument at the next one.
AppCommand parseAppCommand(const QString &appActionStr);

// Percent-decodes UTF-8 text; absent for a malformed escape or bytes that are not UTF-8.
std::optional<QString> percentDecoded(const QString &text);

} // namespace WebBridge
