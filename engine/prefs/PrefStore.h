#pragma once
// The game's key-value preference store, kept in one SQLite file in the data directory.
//
// Contract
// - One typed value per key (int, float or string). Keys are exact byte strings: case-sensitive, "" and "0" are
//   ordinary keys. Setting a key with another type replaces the old value.
// - A read of a missing key, or of a key stored with another type, yields the caller's default (0, 0.0, "" when none
//   is given) and logs nothing.
// - Every value is cached in memory (all rows are loaded at open), so reads are cheap enough to poll every frame.
//   Writes only touch the cache and mark the key dirty; a Set that changes nothing marks nothing.
// - A commit writes every pending upsert and delete in one transaction (WAL journal, synchronous=FULL), so after it
//   returns the changes survive a crash or power loss, all or none. `Save()` is the game's explicit flush point;
//   the engine also calls `CommitIfDirty()` at the end of every frame and `CommitBeforeExit()` at clean shutdown,
//   and the destructor commits whatever is still pending. A crash therefore loses at most the changes of the current
//   frame.
// - A commit waits up to `PrefStoreOptions::busyTimeout` (2 s) for another connection's write lock (a second game
//   on the same data folder, a tool). A commit that fails (file locked for longer, disk full, I/O error) logs an
//   error, keeps every change pending and is retried by the next commit; while commits keep failing, the frame-end
//   retries do not wait for the lock, so a lock held for long stalls one frame, not every frame. Repeated failures
//   log again only when the reason changes; the first success logs an info line.
// - The shutdown commit (`CommitBeforeExit`) is retried with short sleeps for up to 5 s; what still could not be
//   written is reported by `Unsaved()`, so the executable can say so and exit non-zero.
// - If the file is removed or replaced while the game runs, the next commit recreates it and writes every cached
//   value again.
// - Only a damaged file (SQLite reports it corrupt or not a database) or a foreign one (another application id,
//   another schema version, not our table) is moved aside, with a warning, and a fresh store starts in its place.
//   Every other open failure (a read-only, unreadable or locked file, a journal that cannot be opened, a full disk,
//   an I/O error, a folder that cannot be created) leaves the file alone: the store then works in memory only
//   (`Persistent()` is false) after an error line, starting from the file's values when a read-only look at it
//   succeeds. It never writes to the file afterwards, not even once the fault clears, so a run that started
//   without the player's progress cannot overwrite it; `Unsaved()` reports the run's changes as lost.
// - Two openers creating the same new file at once both end up on one valid, persistent store.
// - Not thread-safe: use it from the main thread.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
struct PrefDatabase;
/// A cached value; the variant index is the `PrefType`.
using PrefValue = std::variant<int, float, std::string>;
using PrefCache = std::map<std::string, PrefValue, std::less<>>;
}  // namespace detail

/// The type of a stored value. The numbers are written to the file: never renumber.
enum class PrefType { Int = 0, Float = 1, String = 2 };

/// How a store opens its file. The defaults are the game's; tests shorten the wait or inject faults.
struct PrefStoreOptions {
    /// How long one commit (or the open) waits for a lock held by another connection before it fails.
    std::chrono::milliseconds busyTimeout{2000};
    /// The SQLite VFS the file is opened through (empty: SQLite's default). Tests name a fault-injecting one.
    std::string vfs;
};

class PrefStore {
public:
    /// Opens or creates the store at `file` (its folder is created). A damaged or foreign file is moved aside
    /// (renamed to "<file>.corrupt-<UTC yyyyMMdd-HHmmss>", "-2", "-3"... appended if that name is taken, together
    /// with its -wal/-shm side files) with a logged warning that names both paths, and a fresh store is created.
    /// Any other failure leaves the file alone and returns a memory-only store (see the contract above). Never
    /// throws for a bad file. Never returns null.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file, const PrefStoreOptions& options = {});
    /// A store that lives in memory only (tests). It commits like a file store, so `DiscardPending()` can stand in
    /// for a crash.
    static std::unique_ptr<PrefStore> InMemory();

    /// Commits pending changes (a clean shutdown), then closes the file.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    /// Read back bit-exact, including -0, denormals and infinities; a NaN reads back as a NaN of the same sign.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Every key reads its default afterwards; once committed, also after a reopen.
    void DeleteAll();

    /// The game's explicit flush: commits every pending change durably and atomically. Counted by `SaveCount()`.
    void Save();
    /// Commits when something changed since the last commit (the engine's end-of-frame flush).
    void CommitIfDirty();
    /// True while some change is not committed yet (including after a failed commit).
    bool Dirty() const;
    /// Number of `Save()` calls since open, whether or not they had anything to write or succeeded.
    int SaveCount() const { return saveCount_; }
    /// The shutdown commit: commits what is pending and, while that fails, retries with short sleeps for up to
    /// `patience` (each try waits for a lock only as long as time remains). True when nothing is `Unsaved()`.
    bool CommitBeforeExit(std::chrono::milliseconds patience = std::chrono::seconds(5));
    /// True when this run changed something the file does not hold: a change is still pending after a failed commit,
    /// or the file could not be used at open and the run changed a value (kept in memory only). Always false for
    /// `InMemory()`, which is not meant to outlive the run.
    bool Unsaved() const;
    /// Why the changes are unsaved (the last commit error, or why the file could not be used); empty when saved.
    std::string UnsavedReason() const;
    /// Drops every change not committed yet and reloads the committed values, as a crash followed by a restart
    /// would (tests of the game's flush points).
    void DiscardPending();

    /// One stored value; `value` is printed as text (ints in decimal, floats in the shortest form that reads back
    /// exactly, strings as they are).
    struct Entry {
        std::string key;
        PrefType type;
        std::string value;
    };
    /// Every key with its value, sorted by key (byte order).
    std::vector<Entry> All() const;

    /// What a read-only look at a store file found.
    struct Snapshot {
        enum class Status {
            Missing,     ///< no file (or no folder) yet: nobody has played here
            Read,        ///< `entries` holds every key, as `All()` would list them
            Unreadable,  ///< `problem` says why (damaged, foreign, a folder or a dangling link, unreadable)
        };
        Status status = Status::Missing;
        std::vector<Entry> entries;
        std::string problem;
    };
    /// Reads the store at `file` without creating, changing or moving anything, not even the journal's side files
    /// (the `prefs` listing). Values committed to the journal by a running or crashed game are seen.
    static Snapshot Inspect(const std::filesystem::path& file, const PrefStoreOptions& options = {});

    /// The file given to `Open` (empty for `InMemory`).
    const std::filesystem::path& File() const { return file_; }
    /// False for `InMemory` and when the file could not be used at open: nothing outlives the run.
    bool Persistent() const { return persistent_; }

private:
    using Value = detail::PrefValue;

    PrefStore(std::filesystem::path file, bool persistent, std::unique_ptr<detail::PrefDatabase> db,
              detail::PrefCache values, PrefStoreOptions options);
    static std::unique_ptr<PrefStore> InMemoryInstead(const std::filesystem::path& file, const std::string& error,
                                                      const PrefStoreOptions& options);

    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Commit(std::chrono::milliseconds lockWait);
    bool WritePending(std::string& error);
    bool Reconnect(std::string& error);
    void MarkEverythingDirty();
    void ReportFailure(const std::string& error);

    std::filesystem::path file_;
    PrefStoreOptions options_;
    bool persistent_ = false;
    std::string unusableFile_;  // why `Open` fell back to memory; empty for a file store and for `InMemory`
    bool changed_ = false;      // some value was set or deleted since open
    std::unique_ptr<detail::PrefDatabase> db_;  // null only while a removed file could not be recreated
    detail::PrefCache cache_;
    std::set<std::string, std::less<>> dirtyKeys_;  // keys to upsert (in cache_) or delete (not in cache_)
    bool deleteAllPending_ = false;                 // wipe the table first, then apply dirtyKeys_
    int saveCount_ = 0;
    int failedCommits_ = 0;  // consecutive failures; the first one and any new error text are logged
    std::string lastError_;
};

}  // namespace engine
