#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace sdk::tavex {

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {
    bool initialized = true;
};

// Codes: 0 internal, 1 invalid request, 3 no fill.
struct AdError {
    int code = 0;
    std::string message;
    // "error 3: No fill."
    std::string ToString() const {
        std::string text;
        AppendTo(text);
        return text;
    }
    // The same text, added to a line that keeps its room.
    void AppendTo(std::string& text) const {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
        text.append("error ").append(digits, static_cast<size_t>(end - digits)).append(": ").append(message);
    }
};
using LoadAdError = AdError;

// Revenue of one paid event, in micros of the currency.
struct AdValue {
    std::string currencyCode;
    int64_t value = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Width and height in density-independent pixels; the smart size spans the screen's width.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;
    static AdSize SmartBanner() { return {0, 50, true}; }
};

enum class ScreenOrientation { Portrait, Landscape };

enum class AppState { Background, Foreground };
inline const char* AppStateName(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

}  // namespace sdk::tavex
