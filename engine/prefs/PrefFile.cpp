#include "engine/prefs/PrefFile.h"

#include <chrono>
#include <ctime>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

// Sections: paths / moving a bad file aside / opening for the game / the read-only look.

namespace engine::detail {
namespace {

namespace fs = std::filesystem;
using Status = PrefStore::Snapshot::Status;

// ---- Paths ----

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// ---- Moving a bad file aside ----

/// SQLite deletes a journal it cannot use when it closes a file it rejected. A second link made before the open
/// keeps the journal of a bad file for the copy moved aside (it may hold the last commits). Returns the link, or an
/// empty path when there is no journal or no link could be made.
fs::path KeepJournal(const fs::path& file) {
    const fs::path wal = WithSuffix(file, "-wal"), keep = WithSuffix(file, "-wal.keep");
    std::error_code ec;
    fs::remove(keep, ec);
    if (!Exists(wal)) return {};
    fs::create_hard_link(wal, keep, ec);
    if (ec) fs::copy_file(wal, keep, ec);
    return ec ? fs::path() : keep;
}

/// Renames `file` and its side files to the first free "<file>.corrupt-<stamp>[-N]" name; the journal comes from
/// `keptJournal` when there is one. A side file that cannot be moved is deleted: left behind, SQLite would replay an
/// old journal into the fresh store.
bool MoveAside(const fs::path& file, const fs::path& keptJournal, fs::path& aside, std::string& error) {
    const fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
    aside = base;
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-shm")); ++n)
        aside = WithSuffix(base, fmt::format("-{}", n));

    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    const std::pair<fs::path, const char*> sides[] = {
        {keptJournal.empty() ? WithSuffix(file, "-wal") : keptJournal, "-wal"},
        {WithSuffix(file, "-shm"), "-shm"},
        {keptJournal.empty() ? fs::path() : WithSuffix(file, "-wal"), nullptr},  // the kept one's twin
    };
    for (const auto& [from, suffix] : sides) {
        if (from.empty() || !Exists(from)) continue;
        ec.clear();
        if (suffix) fs::rename(from, WithSuffix(aside, suffix), ec);
        if (!suffix || ec) fs::remove_all(from, ec);
        if (ec) {
            error = fmt::format("cannot move or delete '{}': {}", from.string(), ec.message());
            return false;
        }
    }
    return true;
}

bool CreateFolder(const fs::path& file, std::string& error) {
    if (!file.has_parent_path()) return true;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) error = fmt::format("cannot create the folder '{}': {}", file.parent_path().string(), ec.message());
    return !ec;
}

// ---- The read-only look ----

/// Why the folder or the file at `file` cannot hold a store, before SQLite is asked; empty when it may.
std::string PathProblem(const fs::path& file, bool& missing) {
    std::error_code ec;
    missing = false;
    for (const fs::path& p : {file.parent_path(), file}) {
        if (p.empty()) continue;
        const fs::file_status link = fs::symlink_status(p, ec);
        if (!fs::exists(link)) {
            missing = true;  // no folder or no file yet: nobody has played here
            return {};
        }
        const fs::file_status target = fs::status(p, ec);
        if (!fs::exists(target))
            return fmt::format("'{}' is a link to '{}', which does not exist", p.string(),
                               fs::read_symlink(p, ec).string());
        if (p == file && fs::is_directory(target)) return fmt::format("'{}' is a folder", p.string());
        if (p != file && !fs::is_directory(target)) return fmt::format("'{}' is not a folder", p.string());
    }
    return {};
}

/// Opens for the game. SQLite gives up at once, without waiting, where waiting could deadlock (two openers switching
/// a new file to the WAL journal at the same moment): such a busy failure is tried again for up to the busy timeout.
OpenResult OpenPatiently(const fs::path& file, const PrefStoreOptions& options) {
    const auto deadline = std::chrono::steady_clock::now() + options.busyTimeout;
    for (;;) {
        OpenResult r = OpenDatabase(file, OpenMode::ReadWrite, options);
        if (!r.busy || std::chrono::steady_clock::now() >= deadline) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

bool ConnectFile(const fs::path& file, const PrefStoreOptions& options, OpenResult& out, std::string& error) {
    if (!CreateFolder(file, error)) return false;
    // A file that appears only during our open is another opener's, half made: never ours to move aside.
    const bool existed = Exists(file);
    const fs::path keptJournal = KeepJournal(file);
    out = OpenPatiently(file, options);
    if (out.outcome != OpenOutcome::Corrupt || !existed) {
        std::error_code ec;
        if (!keptJournal.empty()) fs::remove(keptJournal, ec);
        if (out.outcome == OpenOutcome::Ok) return true;
        error = out.reason;
        return false;
    }

    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, keptJournal, aside, moveError)) {
        error = fmt::format("{}; moving it aside failed: {}", out.reason, moveError);
        return false;
    }
    Log::Warning("Prefs: '{}' is corrupt or not a store of ours ({}); moved it aside to '{}' and started a fresh store",
                 file.string(), out.reason, aside.string());
    out = OpenPatiently(file, options);
    if (out.outcome == OpenOutcome::Ok) return true;
    error = out.reason;
    return false;
}

FileLook LookAt(const fs::path& file, const PrefStoreOptions& options) {
    FileLook look;
    bool missing = false;
    look.problem = PathProblem(file, missing);
    if (missing) return look;
    look.status = Status::Unreadable;
    if (!look.problem.empty()) return look;
    OpenResult r = OpenDatabase(file, OpenMode::ReadOnly, options);
    if (r.outcome == OpenOutcome::Corrupt) {
        look.problem = "it is corrupt or not a store of ours: " + r.reason;
    } else if (r.outcome == OpenOutcome::Unavailable) {
        look.problem = r.reason;
    } else {
        look.status = Status::Read;
        look.values = std::move(r.values);
    }
    return look;
}

}  // namespace engine::detail
