#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

// Sections: SQLite plumbing (statements, log routing) / opening and validating a file / moving a bad file aside /
// PrefStore reads and writes / commits.

namespace engine {
namespace detail {
namespace {

/// Stamped into every store we create ("SoaK"). A database with another id is not ours and counts as corrupt.
constexpr int kApplicationId = 0x536F614B;
/// Layout of the `prefs` table. A file with another number is from another build and counts as corrupt.
constexpr int kSchemaVersion = 1;

std::string CreateSql() {
    return fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
}

constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

void RouteSqliteLog(void*, int code, const char* message) {
    // Errors come back through result codes and are reported by the store itself, once per failure run; only
    // SQLite's own notices (such as a recovered journal after a crash) and warnings are worth a line.
    switch (code & 0xff) {
        case SQLITE_NOTICE: Log::Info("SQLite: {}", message); break;
        case SQLITE_WARNING: Log::Warning("SQLite: {}", message); break;
        default: break;
    }
}

void InstallSqliteLog() {
    static std::once_flag once;
    // Must run before SQLite initialises; if something else initialised it first the call fails harmlessly.
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_LOG, &RouteSqliteLog, nullptr); });
}

/// Shortest text that reads back to the same bits ("0.1", "-0", "1e-45", "inf", "-nan").
std::string FloatText(float value) {
    return fmt::format("{}", value);
}

bool ParseFloat(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string ValueText(const PrefValue& value) {
    switch (value.index()) {
        case 0: return fmt::format("{}", std::get<int>(value));
        case 1: return FloatText(std::get<float>(value));
        default: return std::get<std::string>(value);
    }
}

bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 1)
        return std::bit_cast<std::uint32_t>(std::get<float>(a)) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

/// Binds text without letting an empty view turn into SQL NULL (a null pointer binds NULL).
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string_view();
}

}  // namespace

/// One open connection with the statements a commit needs, prepared once.
struct PrefDatabase {
    ~PrefDatabase() {
        for (Statement* s : {&begin, &commit, &rollback, &upsert, &erase, &eraseAll}) s->reset();
        sqlite3_close_v2(handle);
    }

    std::string ErrorText() const { return sqlite3_errmsg(handle); }

    bool Prepare(std::string& error) {
        const std::pair<Statement*, const char*> all[] = {{&begin, "BEGIN IMMEDIATE"},
                                                          {&commit, "COMMIT"},
                                                          {&rollback, "ROLLBACK"},
                                                          {&upsert, kUpsertSql},
                                                          {&erase, "DELETE FROM prefs WHERE key = ?1"},
                                                          {&eraseAll, "DELETE FROM prefs"}};
        for (const auto& [target, sql] : all) {
            sqlite3_stmt* raw = nullptr;
            int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            target->reset(raw);
            if (rc != SQLITE_OK) {
                error = ErrorText();
                return false;
            }
        }
        return true;
    }

    /// Runs a prepared statement to its end and readies it for the next use. On failure, `error` gets SQLite's text.
    bool Run(const Statement& s, std::string& error) {
        int rc = sqlite3_step(s.get());
        bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok) error = ErrorText();
        sqlite3_reset(s.get());
        sqlite3_clear_bindings(s.get());
        return ok;
    }

    sqlite3* handle = nullptr;
    Statement begin, commit, rollback, upsert, erase, eraseAll;
};

namespace {

// ---- Opening and validating a file ----

enum class OpenOutcome {
    Ok,
    Corrupt,      // unreadable, damaged or not ours: move it aside
    Unavailable,  // busy or out of memory: leave the file alone
};

struct OpenResult {
    std::unique_ptr<PrefDatabase> db;
    PrefCache values;
    OpenOutcome outcome = OpenOutcome::Corrupt;
    std::string reason;
};

OpenOutcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM: return OpenOutcome::Unavailable;
        default: return OpenOutcome::Corrupt;
    }
}

/// Runs a query whose first row holds one value; returns SQLite's result code (SQLITE_ROW on success).
int QueryFirst(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? sqlite3_step(raw) : rc;
}

int QueryInt(sqlite3* db, const char* sql, std::int64_t& value) {
    Statement s;
    int rc = QueryFirst(db, sql, s);
    if (rc == SQLITE_ROW) value = sqlite3_column_int64(s.get(), 0);
    return rc;
}

/// Reads every row into `values`. A row whose type or value makes no sense is skipped with a warning (the key reads
/// its default); a failure to read the table at all is returned as SQLite's result code.
int LoadRows(sqlite3* db, std::string_view name, PrefCache& values) {
    Statement s;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    s.reset(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key(ColumnText(raw, 0));
        std::int64_t type = sqlite3_column_int64(raw, 1);
        int storage = sqlite3_column_type(raw, 2);
        const char* problem = nullptr;
        if (type == static_cast<int>(PrefType::Int)) {
            std::int64_t v = sqlite3_column_int64(raw, 2);
            if (storage == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max())
                values.insert_or_assign(key, PrefValue(static_cast<int>(v)));
            else
                problem = "is not a 32-bit integer";
        } else if (type == static_cast<int>(PrefType::Float)) {
            float v = 0.0f;
            if (storage == SQLITE_TEXT && ParseFloat(ColumnText(raw, 2), v))
                values.insert_or_assign(key, PrefValue(v));
            else if (storage == SQLITE_FLOAT)
                values.insert_or_assign(key, PrefValue(static_cast<float>(sqlite3_column_double(raw, 2))));
            else
                problem = "is not a number";
        } else if (type == static_cast<int>(PrefType::String)) {
            if (storage == SQLITE_TEXT)
                values.insert_or_assign(key, PrefValue(std::string(ColumnText(raw, 2))));
            else
                problem = "is not text";
        } else {
            problem = "has an unknown type";
        }
        if (problem)
            Log::Warning("Prefs: '{}': the value of key '{}' {} (type {}); ignored, the key reads its default", name,
                         key, problem, type);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Opens `name` (a file path or ":memory:"), checks that it is a healthy store of ours (or an empty database, which
/// it initialises), prepares the statements and loads every row. On failure the connection is closed again.
OpenResult OpenDatabase(const std::string& name, bool onDisk) {
    OpenResult r;
    auto fail = [&r](int rc, std::string reason) {
        r.db.reset();
        r.values.clear();
        r.outcome = Classify(rc);
        r.reason = std::move(reason);
        return std::move(r);
    };

    r.db = std::make_unique<PrefDatabase>();
    int rc = sqlite3_open_v2(name.c_str(), &r.db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (!r.db->handle) return fail(SQLITE_NOMEM, "out of memory");
    if (rc != SQLITE_OK) return fail(rc, r.db->ErrorText());
    sqlite3* db = r.db->handle;
    sqlite3_extended_result_codes(db, 1);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    Statement check;
    rc = QueryFirst(db, "PRAGMA quick_check(1)", check);
    if (rc != SQLITE_ROW) return fail(rc, r.db->ErrorText());
    std::string verdict(ColumnText(check.get(), 0));
    check.reset();
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + verdict);

    std::int64_t appId = 0, version = 0, objects = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", appId)) != SQLITE_ROW ||
        (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_ROW ||
        (rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_ROW)
        return fail(rc, r.db->ErrorText());
    bool fresh = appId == 0 && version == 0 && objects == 0;
    if (!fresh && (appId != kApplicationId || version != kSchemaVersion))
        return fail(SQLITE_CORRUPT, fmt::format("not a preference store of ours (application id {}, schema version {})",
                                                appId, version));

    if (onDisk) {
        Statement mode;
        rc = QueryFirst(db, "PRAGMA journal_mode = WAL", mode);
        if (rc != SQLITE_ROW) return fail(rc, r.db->ErrorText());
        std::string journal(ColumnText(mode.get(), 0));
        mode.reset();
        if (journal != "wal")
            Log::Warning("Prefs: '{}': the file system refused the WAL journal, using '{}' instead", name, journal);
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc, r.db->ErrorText());
    }
    if (fresh && (rc = sqlite3_exec(db, CreateSql().c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        std::string reason = r.db->ErrorText();
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return fail(rc, "cannot create the table: " + reason);
    }

    std::string error;
    if (!r.db->Prepare(error)) return fail(SQLITE_CORRUPT, "unexpected table layout: " + error);
    if ((rc = LoadRows(db, name, r.values)) != SQLITE_OK) return fail(rc, r.db->ErrorText());
    r.outcome = OpenOutcome::Ok;
    return r;
}

// ---- Moving a bad file aside ----

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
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

/// SQLite deletes a journal it cannot use when it closes a file it rejected. A second link made before the open
/// keeps the journal of a bad file for the copy moved aside (it may hold the last commits). Returns the link, or an
/// empty path when there is no journal or no link could be made.
std::filesystem::path KeepJournal(const std::filesystem::path& file) {
    const std::filesystem::path wal = WithSuffix(file, "-wal"), keep = WithSuffix(file, "-wal.keep");
    std::error_code ec;
    std::filesystem::remove(keep, ec);
    if (!Exists(wal)) return {};
    std::filesystem::create_hard_link(wal, keep, ec);
    if (ec) std::filesystem::copy_file(wal, keep, ec);
    return ec ? std::filesystem::path() : keep;
}

/// Renames `file` and its side files to the first free "<file>.corrupt-<stamp>[-N]" name; the journal comes from
/// `keptJournal` when there is one. A side file that cannot be moved is deleted: left behind, SQLite would replay an
/// old journal into the fresh store.
bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& keptJournal,
               std::filesystem::path& aside, std::string& error) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
    aside = base;
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-shm")); ++n)
        aside = WithSuffix(base, fmt::format("-{}", n));

    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    const std::pair<std::filesystem::path, const char*> sides[] = {
        {keptJournal.empty() ? WithSuffix(file, "-wal") : keptJournal, "-wal"},
        {WithSuffix(file, "-shm"), "-shm"},
        {keptJournal.empty() ? std::filesystem::path() : WithSuffix(file, "-wal"), nullptr},  // the kept one's twin
    };
    for (const auto& [from, suffix] : sides) {
        if (from.empty() || !Exists(from)) continue;
        ec.clear();
        if (suffix) std::filesystem::rename(from, WithSuffix(aside, suffix), ec);
        if (!suffix || ec) std::filesystem::remove_all(from, ec);
        if (ec) {
            error = fmt::format("cannot move or delete '{}': {}", from.string(), ec.message());
            return false;
        }
    }
    return true;
}

/// Opens the store at `file`, creating its folder, and replaces a corrupt file by a fresh store (with a warning).
bool ConnectFile(const std::filesystem::path& file, OpenResult& out, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = fmt::format("cannot create the folder '{}': {}", file.parent_path().string(), ec.message());
            return false;
        }
    }
    const bool existed = Exists(file);
    const std::filesystem::path keptJournal = KeepJournal(file);
    out = OpenDatabase(file.string(), true);
    if (out.outcome == OpenOutcome::Ok || !existed || out.outcome == OpenOutcome::Unavailable) {
        if (!keptJournal.empty()) std::filesystem::remove(keptJournal, ec);
        if (out.outcome == OpenOutcome::Ok) return true;
        error = out.reason;
        return false;
    }

    std::filesystem::path aside;
    std::string moveError;
    if (!MoveAside(file, keptJournal, aside, moveError)) {
        error = fmt::format("{}; moving it aside failed: {}", out.reason, moveError);
        return false;
    }
    Log::Warning("Prefs: '{}' is corrupt or unreadable ({}); moved it aside to '{}' and started a fresh store",
                 file.string(), out.reason, aside.string());
    out = OpenDatabase(file.string(), true);
    if (out.outcome == OpenOutcome::Ok) return true;
    error = out.reason;
    return false;
}

}  // namespace
}  // namespace detail

// ---- PrefStore ----

PrefStore::PrefStore(std::filesystem::path file, bool persistent, std::unique_ptr<detail::PrefDatabase> db,
                     detail::PrefCache values)
    : file_(std::move(file)), persistent_(persistent), db_(std::move(db)), cache_(std::move(values)) {}

PrefStore::~PrefStore() {
    CommitIfDirty();
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& file) {
    detail::InstallSqliteLog();
    detail::OpenResult r;
    std::string error = "no file name given";
    if (!file.empty() && detail::ConnectFile(file, r, error))
        return std::unique_ptr<PrefStore>(new PrefStore(file, true, std::move(r.db), std::move(r.values)));

    Log::Error("Prefs: cannot use '{}' ({}); preferences are kept in memory only for this run", file.string(), error);
    r = detail::OpenDatabase(":memory:", false);
    return std::unique_ptr<PrefStore>(new PrefStore(file, false, std::move(r.db), {}));
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
    detail::InstallSqliteLog();
    detail::OpenResult r = detail::OpenDatabase(":memory:", false);
    if (!r.db) Log::Error("Prefs: cannot create an in-memory store ({})", r.reason);
    return std::unique_ptr<PrefStore>(new PrefStore({}, false, std::move(r.db), {}));
}

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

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
        if (detail::SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        cache_.emplace(std::string(key), std::move(value));
    }
    dirtyKeys_.emplace(key);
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
    dirtyKeys_.emplace(key);
}

void PrefStore::DeleteAll() {
    // Always pending, even for an empty cache: the file may hold rows that were skipped as unreadable at open.
    cache_.clear();
    dirtyKeys_.clear();
    deleteAllPending_ = true;
}

std::vector<PrefStore::Entry> PrefStore::All() const {
    std::vector<Entry> out;
    out.reserve(cache_.size());
    for (const auto& [key, value] : cache_)
        out.push_back({key, static_cast<PrefType>(value.index()), detail::ValueText(value)});
    return out;
}

// ---- Commits ----

bool PrefStore::Dirty() const {
    return deleteAllPending_ || !dirtyKeys_.empty();
}

void PrefStore::Save() {
    ++saveCount_;
    Commit();
}

void PrefStore::CommitIfDirty() {
    Commit();
}

void PrefStore::Commit() {
    if (!Dirty()) return;
    if (persistent_ && db_) {
        int moved = 0;
        sqlite3_file_control(db_->handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
        if (moved) {
            // Writes would land in an unlinked file and vanish at exit: start over with everything we know.
            Log::Warning("Prefs: '{}' was removed or replaced while the game ran; recreating it with every value",
                         file_.string());
            db_.reset();
            deleteAllPending_ = true;
            for (const auto& [key, value] : cache_) dirtyKeys_.insert(key);
        }
    }
    std::string error = "no database";
    bool ok = db_ ? true : persistent_ && Reconnect(error);
    if (ok) ok = WritePending(error);
    if (!ok) {
        ReportFailure(error);
        return;
    }
    if (failedCommits_ > 0)
        Log::Info("Prefs: commit to '{}' succeeded after {} failed attempt(s)", file_.string(), failedCommits_);
    failedCommits_ = 0;
    lastError_.clear();
    dirtyKeys_.clear();
    deleteAllPending_ = false;
}

bool PrefStore::Reconnect(std::string& error) {
    detail::OpenResult r;
    if (!detail::ConnectFile(file_, r, error)) return false;
    db_ = std::move(r.db);  // whatever the file holds now is overwritten: the cache is the truth
    return true;
}

bool PrefStore::WritePending(std::string& error) {
    detail::PrefDatabase& d = *db_;
    auto fail = [&] {
        if (!sqlite3_get_autocommit(d.handle)) {
            std::string ignored;
            d.Run(d.rollback, ignored);
        }
        return false;
    };
    if (!d.Run(d.begin, error)) return fail();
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

void PrefStore::DiscardPending() {
    dirtyKeys_.clear();
    deleteAllPending_ = false;
    detail::PrefCache committed;
    if (db_ && detail::LoadRows(db_->handle, file_.string(), committed) != SQLITE_OK)
        Log::Error("Prefs: cannot reload '{}' ({})", file_.string(), db_->ErrorText());
    cache_ = std::move(committed);
}

}  // namespace engine
