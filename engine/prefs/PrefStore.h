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
//   the engine also calls `CommitIfDirty()` at the end of every frame and at clean shutdown, and the destructor
//   commits whatever is still pending. A crash therefore loses at most the changes of the current frame.
// - A commit that fails (file locked, disk full) logs an error, keeps every change pending and is retried by the
//   next commit. Repeated failures log again only when the reason changes; the first success logs an info line.
// - If the file is removed or replaced while the game runs, the next commit recreates it and writes every cached
//   value again.
// - A corrupt, foreign or unreadable file is moved aside with a warning and a fresh store starts in its place. If no
//   file can be created at all, the store keeps working in memory only (`Persistent()` is false) after an error.
// - Not thread-safe: use it from the main thread.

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

class PrefStore {
public:
    /// Opens or creates the store at `file` (its folder is created). A corrupt or unreadable file, or a database
    /// that is not a preference store of ours, is moved aside (renamed to "<file>.corrupt-<UTC yyyyMMdd-HHmmss>",
    /// "-2", "-3"... appended if that name is taken, together with its -wal/-shm side files) with a logged warning
    /// that names both paths, and a fresh store is created. Never throws for a bad file. Never returns null.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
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
    /// Commits when something changed since the last commit (the engine's end-of-frame and shutdown flush).
    void CommitIfDirty();
    /// True while some change is not committed yet (including after a failed commit).
    bool Dirty() const;
    /// Number of `Save()` calls since open, whether or not they had anything to write or succeeded.
    int SaveCount() const { return saveCount_; }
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

    /// The file given to `Open` (empty for `InMemory`).
    const std::filesystem::path& File() const { return file_; }
    /// False for `InMemory` and when no file could be created: nothing outlives the run.
    bool Persistent() const { return persistent_; }

private:
    using Value = detail::PrefValue;

    PrefStore(std::filesystem::path file, bool persistent, std::unique_ptr<detail::PrefDatabase> db,
              detail::PrefCache values);

    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Commit();
    bool WritePending(std::string& error);
    bool Reconnect(std::string& error);
    void ReportFailure(const std::string& error);

    std::filesystem::path file_;
    bool persistent_ = false;
    std::unique_ptr<detail::PrefDatabase> db_;  // null only while a removed file could not be recreated
    detail::PrefCache cache_;
    std::set<std::string, std::less<>> dirtyKeys_;  // keys to upsert (in cache_) or delete (not in cache_)
    bool deleteAllPending_ = false;                 // wipe the table first, then apply dirtyKeys_
    int saveCount_ = 0;
    int failedCommits_ = 0;  // consecutive failures; the first one and any new error text are logged
    std::string lastError_;
};

}  // namespace engine
