/*
 * Keeps preferences in an in-memory map and writes the changes to SQLite in batches. Reads touch
 * only the map; a write updates the map and records the key as dirty, and a later commit compares
 * the dirty keys with the map to decide between upsert and delete. Pending state is cleared only
 * once a transaction has succeeded, so a failed commit is simply repeated by the next one. When
 * the file cannot be used, the same code runs on a memory database, and the reason is kept so that
 * the run's changes can be reported as unsaved.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/PrefFile.h"

// Sections: values as text / opening / reads and writes / commits / the shutdown commit.

namespace engine {
namespace detail {
namespace {

/// Shortest text that reads back to the same bits ("0.1", "-0", "1e-45", "inf", "-nan").
std::string FloatText(float value) {
    return fmt::format("{}", value);
}

// The cases follow the order of the alternatives in PrefValue, which is also the numbering of
// PrefType; changing one means changing all three.
std::string ValueText(const PrefValue& value) {
    switch (value.index()) {
        case 0: return fmt::format("{}", std::get<int>(value));
        case 1: return FloatText(std::get<float>(value));
        default: return std::get<std::string>(value);
    }
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Floats are compared by bits because == gives the wrong answer twice: a NaN never equals
    // itself, so setting it every frame would cause a commit every frame, and 0.0 equals -0.0, so
    // a change of sign would be dropped.
    if (a.index() == 1)
        return std::bit_cast<std::uint32_t>(std::get<float>(a)) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// The map iterates in byte order of its keys, which gives the sorted order that All() and
// Inspect() promise.
std::vector<PrefStore::Entry> Entries(const PrefCache& values) {
    std::vector<PrefStore::Entry> out;
    out.reserve(values.size());
    for (const auto& [key, value] : values)
        out.push_back({key, static_cast<PrefType>(value.index()), ValueText(value)});
    return out;
}

/// Pause between two tries of the shutdown commit.
constexpr std::chrono::milliseconds kExitRetryPause{50};

}  // namespace
}  // namespace detail

// ---- Opening ----

PrefStore::PrefStore(std::filesystem::path file, bool persistent, std::unique_ptr<detail::PrefDatabase> db,
                     detail::PrefCache values, PrefStoreOptions options)
    : file_(std::move(file)),
      options_(std::move(options)),
      persistent_(persistent),
      db_(std::move(db)),
      cache_(std::move(values)) {}

PrefStore::~PrefStore() {
    // The connection is still open here: members, db_ among them, are destroyed only after this
    // body ends.
    CommitIfDirty();
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& file, const PrefStoreOptions& options) {
    detail::InstallSqliteLog();
    detail::OpenResult r;
    // Reported only for an empty path, where the && below skips ConnectFile.
    std::string error = "no file name given";
    if (!file.empty() && detail::ConnectFile(file, options, r, error))
        return std::unique_ptr<PrefStore>(new PrefStore(file, true, std::move(r.db), std::move(r.values), options));
    return InMemoryInstead(file, error, options);
}

// Builds the fallback store. With persistent_ false, Commit neither checks whether the file moved
// nor reconnects, so the real file is never written.
std::unique_ptr<PrefStore> PrefStore::InMemoryInstead(const std::filesystem::path& file, const std::string& error,
                                                      const PrefStoreOptions& options) {
    detail::FileLook look;
    if (!file.empty()) look = detail::LookAt(file, options);
    const bool seeded = look.status == Snapshot::Status::Read && !look.values.empty();
    Log::Error("Prefs: cannot use '{}' ({}); preferences are kept in memory only for this run{}", file.string(), error,
               seeded ? ", starting from the values the file holds" : "");
    detail::OpenResult r = detail::OpenDatabase(":memory:", detail::OpenMode::Memory, options);
    std::unique_ptr<PrefStore> store(new PrefStore(file, false, std::move(r.db), {}, options));
    // Marks the store as a fallback: from here on Unsaved() reports any change the run makes.
    store->unusableFile_ = error;
    if (seeded) {
        store->cache_ = std::move(look.values);
        // This leaves changed_ false, so a run that only reads the seeded values has nothing
        // unsaved.
        store->MarkEverythingDirty();
        store->CommitIfDirty();  // into memory, so that `DiscardPending()` goes back to these values
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
    detail::InstallSqliteLog();
    detail::OpenResult r = detail::OpenDatabase(":memory:", detail::OpenMode::Memory, {});
    // The store is still returned: reads and writes work from the cache, while each commit fails
    // with "no database".
    if (!r.db) Log::Error("Prefs: cannot create an in-memory store ({})", r.reason);
    return std::unique_ptr<PrefStore>(new PrefStore({}, false, std::move(r.db), {}, {}));
}

PrefStore::Snapshot PrefStore::Inspect(const std::filesystem::path& file, const PrefStoreOptions& options) {
    detail::InstallSqliteLog();
    detail::FileLook look = detail::LookAt(file, options);
    return Snapshot{look.status, detail::Entries(look.values), std::move(look.problem)};
}

// ---- Reads and writes ----

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

// Types are not converted: a key holding the float 1.0 yields defaultValue here, not 1.
int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PrefStore::Set(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Compares with the cache, not with the file. Going from 1 to 2 and back to 1 before a
        // commit leaves the key dirty, and 1 is written again.
        if (detail::SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        cache_.emplace(std::string(key), std::move(value));
    }
    // Only the key is recorded. The commit takes the value from the cache, so several sets of one
    // key become a single upsert of the last value.
    dirtyKeys_.emplace(key);
    changed_ = true;
}

void PrefStore::SetInt(std::string_view key, int value) {
    Set(key, Value(value));
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Set(key, Value(value));
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    // A dirty key that is absent from the cache is how WritePending recognises a delete.
    dirtyKeys_.emplace(key);
    changed_ = true;
}

void PrefStore::DeleteAll() {
    // Always pending, even for an empty cache: the file may hold rows that were skipped as unreadable at open.
    cache_.clear();
    // The wipe covers these keys. Keys set afterwards become dirty again and are written after the
    // wipe.
    dirtyKeys_.clear();
    deleteAllPending_ = true;
    changed_ = true;
}

std::vector<PrefStore::Entry> PrefStore::All() const {
    return detail::Entries(cache_);
}

// ---- Commits ----

bool PrefStore::Dirty() const {
    return deleteAllPending_ || !dirtyKeys_.empty();
}

void PrefStore::Save() {
    ++saveCount_;
    CommitIfDirty();
}

void PrefStore::CommitIfDirty() {
    // Only the first try of a failure run waits for a lock: a lock held for long must not stall every frame.
    Commit(failedCommits_ > 0 ? std::chrono::milliseconds(0) : options_.busyTimeout);
}

// Turns the next commit into a full rewrite: the table is wiped, then every cached key is
// upserted, so rows unknown to the cache do not survive.
void PrefStore::MarkEverythingDirty() {
    deleteAllPending_ = true;
    for (const auto& [key, value] : cache_) dirtyKeys_.insert(key);
}

void PrefStore::Commit(std::chrono::milliseconds lockWait) {
    if (!Dirty()) return;
    if (persistent_ && db_) {
        int moved = 0;
        // The result code is not needed: moved stays 0 if the VFS does not support this query.
        sqlite3_file_control(db_->handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
        if (moved) {
            // Writes would land in an unlinked file and vanish at exit: start over with everything we know.
            Log::Warning("Prefs: '{}' was removed or replaced while the game ran; recreating it with every value",
                         file_.string());
            db_.reset();
            MarkEverythingDirty();
        }
    }
    std::string error = "no database";
    bool ok = db_ ? true : persistent_ && Reconnect(error);
    if (ok) {
        // Set on each commit because the timeout stays with the connection, and the previous
        // commit may have used another one.
        sqlite3_busy_timeout(db_->handle, static_cast<int>(lockWait.count()));
        ok = WritePending(error);
    }
    if (!ok) {
        ReportFailure(error);
        return;
    }
    if (failedCommits_ > 0)
        Log::Info("Prefs: commit to '{}' succeeded after {} failed attempt(s)", file_.string(), failedCommits_);
    failedCommits_ = 0;
    lastError_.clear();
    // Reached only after COMMIT succeeded; clearing any earlier would lose the changes of a failed
    // attempt.
    dirtyKeys_.clear();
    deleteAllPending_ = false;
}

bool PrefStore::Reconnect(std::string& error) {
    detail::OpenResult r;
    if (!detail::ConnectFile(file_, options_, r, error)) return false;
    // The loaded r.values are dropped. db_ is null here only after MarkEverythingDirty, so the
    // coming commit wipes the table and writes the whole cache.
    db_ = std::move(r.db);  // whatever the file holds now is overwritten: the cache is the truth
    return true;
}

bool PrefStore::WritePending(std::string& error) {
    detail::PrefDatabase& d = *db_;
    auto fail = [&] {
        // SQLite rolls back by itself after some errors, such as a full disk, and a failed BEGIN
        // opens no transaction; a ROLLBACK would then fail too. Its text goes to `ignored` so that
        // `error` keeps the original cause.
        if (!sqlite3_get_autocommit(d.handle)) {
            std::string ignored;
            d.Run(d.rollback, ignored);
        }
        return false;
    };
    if (!d.Run(d.begin, error)) return fail();
    // Must come before the loop: after DeleteAll() and SetInt("a", 1), the opposite order would
    // erase the new row.
    if (deleteAllPending_ && !d.Run(d.eraseAll, error)) return fail();
    for (const std::string& key : dirtyKeys_) {
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            detail::BindText(d.erase.get(), 1, key);
            if (!d.Run(d.erase, error)) return fail();
            continue;
        }
        sqlite3_stmt* s = d.upsert.get();
        detail::BindText(s, 1, key);
        sqlite3_bind_int(s, 2, static_cast<int>(it->second.index()));
        // Floats are stored as text because SQLite turns a NaN bound as a double into NULL. 0.1f
        // is written as type 1 with the text "0.1".
        if (const int* i = std::get_if<int>(&it->second))
            sqlite3_bind_int(s, 3, *i);
        else if (const float* f = std::get_if<float>(&it->second))
            detail::BindText(s, 3, detail::FloatText(*f));
        else
            detail::BindText(s, 3, std::get<std::string>(it->second));
        if (!d.Run(d.upsert, error)) return fail();
    }
    if (!d.Run(d.commit, error)) return fail();
    return true;
}

void PrefStore::ReportFailure(const std::string& error) {
    ++failedCommits_;
    // A locked or full disk fails every frame: say it once, and again only when the reason changes.
    if (failedCommits_ == 1 || error != lastError_)
        Log::Error("Prefs: commit to '{}' failed ({}); {} pending change(s) kept for the next commit",
                   persistent_ ? file_.string() : std::string("memory"), error,
                   dirtyKeys_.size() + (deleteAllPending_ ? 1 : 0));
    lastError_ = error;
}

// changed_ stays set, so a fallback store that was modified still counts as unsaved after a
// discard.
void PrefStore::DiscardPending() {
    dirtyKeys_.clear();
    deleteAllPending_ = false;
    detail::PrefCache committed;
    if (db_ && detail::LoadRows(db_->handle, file_.string(), committed) != SQLITE_OK)
        Log::Error("Prefs: cannot reload '{}' ({})", file_.string(), db_->ErrorText());
    cache_ = std::move(committed);
}

// ---- The shutdown commit ----

bool PrefStore::CommitBeforeExit(std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    // Unlike CommitIfDirty, this waits for the lock even when earlier commits failed. With a 2000
    // ms timeout and 5000 ms patience, the first try waits up to 2000 ms, and after the 50 ms
    // pause the second may use the remaining 2950 ms or so.
    Commit(options_.busyTimeout < patience ? options_.busyTimeout : patience);
    // A memory store gets one try only, since repeating it could not save anything to the file.
    while (persistent_ && Dirty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= std::chrono::milliseconds(0)) break;
        std::this_thread::sleep_for(std::min(detail::kExitRetryPause, left));
        // Measured again because the sleep used up time; it can be negative by now, hence the
        // clamp to 0 below.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        Commit(std::max(wait, std::chrono::milliseconds(0)));
    }
    return !Unsaved();
}

bool PrefStore::Unsaved() const {
    // A fallback store commits into memory and is then no longer Dirty(), so changed_, which is
    // never reset, has to answer for it.
    return (persistent_ && Dirty()) || (!unusableFile_.empty() && changed_);
}

std::string PrefStore::UnsavedReason() const {
    if (!Unsaved()) return {};
    if (!unusableFile_.empty()) return unusableFile_;
    return lastError_.empty() ? "not committed yet" : lastError_;
}

}  // namespace engine
