#pragma once
// Why a request of the service gave no record: the one error a screen gets
// from KQHttpHelper::send, whatever went wrong on the way.

#include <string>

namespace platform {
struct URLError;
}  // namespace platform

enum class KQErrorKind {
    // The device has no way to the internet.
    NoNetwork,
    // No answer within the request's time.
    TimedOut,
    // The service answered with a code other than "0"; its message is kept.
    Refused,
    // The answer is not the envelope (not JSON, not an object, without a
    // code or with a code that is neither a text nor a whole number), or the
    // data the request reads is missing or of the wrong kind.
    Malformed,
    // A newer request of the same kind (or the screen) cancelled it.
    Cancelled,
    // Any other failure of the transfer (no connection to the host, an error
    // status, an answer too large, parameters that cannot be written).
    Failed,
};

struct KQApiError {
    KQErrorKind kind = KQErrorKind::Failed;
    // The service's "message" when it refused; the transfer's text otherwise.
    std::string message;
    // The answer's status (0 when none arrived).
    int status = 0;
    // The service's code when it refused ("503", "701", ...).
    std::string serviceCode;
    // Whether the service wrote that code as a number (700) rather than as a
    // text ("700").
    bool serviceCodeIsNumber = false;

    // The error of a transfer that ended without an answer of status 200 to
    // 299.
    static KQApiError fromTransfer(int status, const platform::URLError& error);

    bool cancelled() const { return kind == KQErrorKind::Cancelled; }
    bool noNetwork() const { return kind == KQErrorKind::NoNetwork; }
    // The service answered, but not with a record (refused or malformed).
    bool answered() const { return kind == KQErrorKind::Refused || kind == KQErrorKind::Malformed; }
};
