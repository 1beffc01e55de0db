/*
 * Defines how network B answers its callers: error and result codes, plus one listener interface
 * for each kind of request. A request is answered through the listener passed with it, while
 * banners use a pair of callbacks instead. The interfaces must stay polymorphic, because the SDK
 * finds a listener's whole object with a dynamic_cast to const void*.
 */
#pragma once

#include <functional>
#include <string>

namespace sdk::rolvi {

enum class InitializationError { InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Initialize, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class ShowCompletionState { Skipped, Completed, Unknown };
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

// "INVALID_ARGUMENT": the names that go into logs.
const char* ErrorName(InitializationError error);
const char* ErrorName(LoadError error);
const char* ErrorName(ShowError error);

// The listeners of network B. Every call arrives on the main thread.
class InitializationListener {
  public:
    virtual ~InitializationListener() = default;
    virtual void OnSdkInitComplete() = 0;
    virtual void OnSdkInitFailed(InitializationError error, const std::string& message) = 0;
};

// A load ends in one of these two calls, unless the listener is forgotten first. The strings
// belong to the SDK, so copy what must outlast the call.
class LoadListener {
  public:
    virtual ~LoadListener() = default;
    virtual void OnPlacementLoaded(const std::string& placementId) = 0;
    virtual void OnPlacementLoadFailed(const std::string& placementId, LoadError error,
                                       const std::string& message) = 0;
};

// A show that fails reports only the failure, with neither a start nor a completion.
class ShowListener {
  public:
    virtual ~ShowListener() = default;
    virtual void OnPlacementShowFailed(const std::string& placementId, ShowError error,
                                       const std::string& message) = 0;
    virtual void OnPlacementShowStart(const std::string& placementId) = 0;
    virtual void OnPlacementShowClick(const std::string& placementId) = 0;
    virtual void OnPlacementShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// Either callback may be left empty; the SDK tests each before calling it.
struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

}  // namespace sdk::rolvi
