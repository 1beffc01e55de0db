// Feeds arbitrary bytes to the save store as its file: opening and reading must never crash, whatever the
// file holds. Run: save_store_fuzz -max_total_time=60 [corpus folder]
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/save/save_store.h"

namespace {

// In memory where the system offers it: every open syncs the file, which on a disk would slow each run.
const std::filesystem::path& WorkFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        return base / ("save_store_fuzz-" + std::to_string(getpid()));
    }();
    return folder;
}

void ReadEverything(eng::SaveStore& store) {
    for (const std::string& key : store.Keys()) {
        store.HasKey(key);
        store.Load<bool>(key);
        store.Load<int32_t>(key);
        store.Load<int64_t>(key);
        store.Load<eng::LocalDateTime>(key);
        store.Load<std::vector<bool>>(key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Damaged files are logged by design; thousands of such lines per second would only slow the search.
    static const bool quiet = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;

    const std::filesystem::path& folder = WorkFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "profile.db";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    eng::FixedClock clock{eng::LocalDateTime{0}};
    eng::SaveStore store(clock);
    if (store.Open(path).Usable()) {
        ReadEverything(store);
        // Writing must work on whatever store came out of the open, fresh or kept.
        eng::SaveStore::Batch batch(store);
        store.Save("lCoins", int64_t{1});
        store.Save("bLockTankState", std::vector<bool>{true, false});
        batch.Commit();
        ReadEverything(store);
    }
    store.Close();
    std::filesystem::remove_all(folder);
    return 0;
}
