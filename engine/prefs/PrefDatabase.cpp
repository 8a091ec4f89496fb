#include "engine/prefs/PrefDatabase.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

// Sections: SQLite plumbing / the connection / reading rows / opening and checking a store.

namespace engine::detail {
namespace {

/// Stamped into every store we create ("SoaK"). A database with another id is not ours and counts as corrupt.
constexpr int kApplicationId = 0x536F614B;
/// Layout of the `prefs` table. A file with another number is from another build and counts as corrupt.
constexpr int kSchemaVersion = 1;

/// Runs inside the creating transaction (see CreateIfStillEmpty).
std::string CreateTableSql() {
    return fmt::format(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};",
        kApplicationId, kSchemaVersion);
}

constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// ---- SQLite plumbing ----

void RouteSqliteLog(void*, int code, const char* message) {
    // Errors come back through result codes and are reported by the store itself, once per failure run; only
    // SQLite's own notices (such as a recovered journal after a crash) and warnings are worth a line.
    switch (code & 0xff) {
        case SQLITE_NOTICE: Log::Info("SQLite: {}", message); break;
        case SQLITE_WARNING: Log::Warning("SQLite: {}", message); break;
        default: break;
    }
}

bool ParseFloat(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string_view ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string_view();
}

/// Runs a query whose first row holds one value; returns SQLite's result code (SQLITE_ROW on success).
int QueryFirst(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK ? sqlite3_step(raw) : rc;
}

/// A file URI for `file` with `query` ("immutable=1"); every byte outside the unreserved set is escaped.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return uri + "?" + std::string(query);
}

}  // namespace

void InstallSqliteLog() {
    static std::once_flag once;
    // Must run before SQLite initialises; if something else initialised it first the call fails harmlessly.
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_LOG, &RouteSqliteLog, nullptr); });
}

int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// ---- The connection ----

PrefDatabase::~PrefDatabase() {
    for (Statement* s : {&begin, &commit, &rollback, &upsert, &erase, &eraseAll}) s->reset();
    sqlite3_close_v2(handle);
}

bool PrefDatabase::Prepare(std::string& error) {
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

bool PrefDatabase::Run(const Statement& s, std::string& error) {
    int rc = sqlite3_step(s.get());
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error = ErrorText();
    sqlite3_reset(s.get());
    sqlite3_clear_bindings(s.get());
    return ok;
}

namespace {

// ---- Reading rows ----

/// One row into `values`; returns what is wrong with it, or null when it was taken.
const char* TakeRow(sqlite3_stmt* row, PrefCache& values) {
    std::string key(ColumnText(row, 0));
    const std::int64_t type = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == static_cast<int>(PrefType::Int)) {
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return "is not a 32-bit integer";
        values.insert_or_assign(std::move(key), PrefValue(static_cast<int>(v)));
    } else if (type == static_cast<int>(PrefType::Float)) {
        float v = 0.0f;
        if (storage == SQLITE_TEXT && ParseFloat(ColumnText(row, 2), v))
            values.insert_or_assign(std::move(key), PrefValue(v));
        else if (storage == SQLITE_FLOAT)  // a REAL written by hand
            values.insert_or_assign(std::move(key), PrefValue(static_cast<float>(sqlite3_column_double(row, 2))));
        else
            return "is not a number";
    } else if (type == static_cast<int>(PrefType::String)) {
        if (storage != SQLITE_TEXT) return "is not text";
        values.insert_or_assign(std::move(key), PrefValue(std::string(ColumnText(row, 2))));
    } else {
        return "has an unknown type";
    }
    return nullptr;
}

}  // namespace

int LoadRows(sqlite3* db, std::string_view name, PrefCache& values) {
    Statement s;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    s.reset(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (const char* problem = TakeRow(raw, values))
            Log::Warning("Prefs: '{}': the value of key '{}' {} (type {}); ignored, the key reads its default", name,
                         ColumnText(raw, 0), problem, sqlite3_column_int64(raw, 1));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

namespace {

// ---- Opening and checking a store ----

/// Only damage says anything about the file itself; every other code is about the disk, the folder, the
/// permissions or another process, and clears by itself or by the player's hand.
OpenOutcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return OpenOutcome::Corrupt;
        default: return OpenOutcome::Unavailable;
    }
}

/// The stamp that tells a store of ours from an empty or a foreign database.
struct Identity {
    std::int64_t applicationId = 0, schemaVersion = 0, schemaObjects = 0;
    bool Empty() const { return applicationId == 0 && schemaVersion == 0 && schemaObjects == 0; }
    bool Ours() const { return applicationId == kApplicationId && schemaVersion == kSchemaVersion; }
    std::string Foreign() const {
        return fmt::format("not a preference store of ours (application id {}, schema version {})", applicationId,
                           schemaVersion);
    }
};

/// One statement, so all three come from one snapshot even while another opener creates the table.
int ReadIdentity(sqlite3* db, Identity& id) {
    Statement s;
    const int rc = QueryFirst(db,
                              "SELECT a.application_id, v.user_version, (SELECT count(*) FROM sqlite_schema) "
                              "FROM pragma_application_id AS a, pragma_user_version AS v",
                              s);
    if (rc != SQLITE_ROW) return rc;
    id.applicationId = sqlite3_column_int64(s.get(), 0);
    id.schemaVersion = sqlite3_column_int64(s.get(), 1);
    id.schemaObjects = sqlite3_column_int64(s.get(), 2);
    return SQLITE_OK;
}

int Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

/// Another connection holds a lock: worth trying again shortly.
bool IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

struct Verdict {
    OpenOutcome outcome = OpenOutcome::Ok;
    std::string reason;
    bool busy = false;
};

/// Creates the table in a database that was empty when it was first looked at. Another opener may have created it
/// meanwhile (two games started at once on a new folder), so the look is repeated inside the write transaction:
/// the second opener then finds a store of ours, neither failing on nor quarantining the first one's file.
Verdict CreateIfStillEmpty(sqlite3* db, const PrefDatabase& connection) {
    auto fail = [&](OpenOutcome outcome, std::string reason) {
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        return Verdict{outcome, std::move(reason)};
    };
    auto failWith = [&](int rc) {
        Verdict v = fail(Classify(rc), "cannot create the table: " + connection.ErrorText());
        v.busy = IsBusy(rc);
        return v;
    };
    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return failWith(rc);
    Identity id;
    if ((rc = ReadIdentity(db, id)) != SQLITE_OK) return failWith(rc);
    if (!id.Empty() && !id.Ours()) return fail(OpenOutcome::Corrupt, id.Foreign());
    if (id.Empty() && (rc = Exec(db, CreateTableSql())) != SQLITE_OK) return failWith(rc);
    if ((rc = Exec(db, "COMMIT")) != SQLITE_OK) return failWith(rc);
    return {};
}

/// The game's journal settings. WAL lets a reader (the `prefs` listing, a second game) look while a commit runs.
int UseJournal(sqlite3* db, const std::filesystem::path& file) {
    Statement mode;
    int rc = QueryFirst(db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_ROW) return rc;
    const std::string journal(ColumnText(mode.get(), 0));
    mode.reset();
    if (journal != "wal")
        Log::Warning("Prefs: '{}': the file system refused the WAL journal, using '{}' instead", file.string(),
                     journal);
    return Exec(db, "PRAGMA synchronous = FULL");
}

/// The name and flags a mode opens with. A read-only look must not leave side files behind, and SQLite creates a
/// missing "-wal" (and "-shm") even for a read-only connection: without a journal the file alone is the whole
/// store and is opened as immutable; with one, its index is only read ("readonly_shm").
std::pair<std::string, int> OpenName(const std::filesystem::path& file, OpenMode mode) {
    switch (mode) {
        case OpenMode::ReadWrite: return {file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE};
        case OpenMode::Memory: return {":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE};
        case OpenMode::ReadOnly: break;
    }
    std::error_code ec;
    std::filesystem::path wal = file;
    wal += "-wal";
    const bool journal = std::filesystem::exists(std::filesystem::symlink_status(wal, ec));
    return {FileUri(file, journal ? "mode=ro&readonly_shm=1" : "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI};
}

}  // namespace

OpenResult OpenDatabase(const std::filesystem::path& file, OpenMode mode, const PrefStoreOptions& options) {
    OpenResult r;
    auto fail = [&r](OpenOutcome outcome, std::string reason) {
        r.db.reset();
        r.values.clear();
        r.outcome = outcome;
        r.reason = std::move(reason);
        return std::move(r);
    };
    auto failWith = [&](int rc) {
        r.busy = IsBusy(rc);
        return fail(Classify(rc), r.db->ErrorText());
    };

    r.db = std::make_unique<PrefDatabase>();
    const auto [name, flags] = OpenName(file, mode);
    const char* vfs = options.vfs.empty() || mode == OpenMode::Memory ? nullptr : options.vfs.c_str();
    int rc = sqlite3_open_v2(name.c_str(), &r.db->handle, flags, vfs);
    if (!r.db->handle) return fail(OpenOutcome::Unavailable, "out of memory");
    if (rc != SQLITE_OK) return failWith(rc);
    sqlite3* db = r.db->handle;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));
    if (mode == OpenMode::ReadWrite && sqlite3_db_readonly(db, "main") == 1)
        return fail(OpenOutcome::Unavailable, "the file is read-only");

    Statement check;
    if ((rc = QueryFirst(db, "PRAGMA quick_check(1)", check)) != SQLITE_ROW) return failWith(rc);
    const std::string verdict(ColumnText(check.get(), 0));
    check.reset();
    if (verdict != "ok") return fail(OpenOutcome::Corrupt, "integrity check: " + verdict);

    Identity id;
    if ((rc = ReadIdentity(db, id)) != SQLITE_OK) return failWith(rc);
    if (!id.Empty() && !id.Ours()) return fail(OpenOutcome::Corrupt, id.Foreign());
    if (mode == OpenMode::ReadOnly && id.Empty()) {
        r.outcome = OpenOutcome::Ok;  // an empty file: a store nobody has written to yet
        return r;
    }
    if (mode == OpenMode::ReadWrite && (rc = UseJournal(db, file)) != SQLITE_OK) return failWith(rc);
    if (mode != OpenMode::ReadOnly && id.Empty()) {
        Verdict created = CreateIfStillEmpty(db, *r.db);
        r.busy = created.busy;
        if (created.outcome != OpenOutcome::Ok) return fail(created.outcome, created.reason);
    }

    // A table that is not laid out as ours (no such table or column) makes the file foreign.
    auto failLayout = [&](int code, std::string text) {
        const bool layout = (code & 0xff) == SQLITE_ERROR;
        return fail(layout ? OpenOutcome::Corrupt : Classify(code), layout ? "unexpected table layout: " + text : text);
    };
    std::string error;
    if (mode != OpenMode::ReadOnly && !r.db->Prepare(error)) return failLayout(sqlite3_errcode(db), error);
    if ((rc = LoadRows(db, file.string(), r.values)) != SQLITE_OK) return failLayout(rc, r.db->ErrorText());
    r.outcome = OpenOutcome::Ok;
    return r;
}

}  // namespace engine::detail
