/*
 * Turns network B's three error enums into constant text, with one overload per enum so that the
 * argument's type picks the switch. The results are string literals: a caller may keep the pointer
 * and must not free it.
 */
#include "sdk/ads/rolvi_types.h"

namespace sdk::rolvi {

const char* ErrorName(InitializationError error) {
    switch (error) {
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case InitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    // With no default case, a compiler can warn when a new enumerator lacks a name.
    return "UNKNOWN";
}

const char* ErrorName(LoadError error) {
    switch (error) {
        // Unlike the other names, this one adds a word to its enumerator.
        case LoadError::Initialize:
            return "INITIALIZE_FAILED";
        case LoadError::InternalError:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* ErrorName(ShowError error) {
    switch (error) {
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case ShowError::NoConnection:
            return "NO_CONNECTION";
        case ShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case ShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

}  // namespace sdk::rolvi
