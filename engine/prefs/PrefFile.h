#pragma once
// Internal to the preference store: the store's file in its folder. Opening it for the game (a damaged or foreign
// file is moved aside, every other failure leaves it alone), and a read-only look that creates and moves nothing.

#include <filesystem>
#include <string>

#include "engine/prefs/PrefDatabase.h"

namespace engine::detail {

/// Opens the store at `file` for the game, creating its folder. A damaged or foreign file is moved aside (renamed
/// with its side files, see `PrefStore::Open`) with a warning and a fresh store takes its place. False (with the
/// reason in `error`) when the file cannot be used now; it is then left as it was.
bool ConnectFile(const std::filesystem::path& file, const PrefStoreOptions& options, OpenResult& out,
                 std::string& error);

/// What a read-only look at a store found; `values` only when `Read`.
struct FileLook {
    PrefStore::Snapshot::Status status = PrefStore::Snapshot::Status::Missing;
    PrefCache values;
    std::string problem;
};
FileLook LookAt(const std::filesystem::path& file, const PrefStoreOptions& options);

}  // namespace engine::detail
