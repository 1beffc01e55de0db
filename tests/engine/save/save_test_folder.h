#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/clock.h"
#include "support/temp_dir.h"

namespace eng {

// A fresh folder for one test, removed with everything in it afterwards.
class SaveTestFolder : public test::TempDir {
  public:
    std::filesystem::path operator/(const std::string& name) const { return Path() / name; }
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The local date-time written as "YYYY-MM-DDTHH:MM:SS.ffffff".
inline LocalDateTime At(const std::string& iso) {
    LocalDateTime when;
    EXPECT_TRUE(LocalDateTime::FromIso(iso, when)) << iso;
    return when;
}

}  // namespace eng
