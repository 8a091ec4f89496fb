#pragma once
// Internal to the preference store: one SQLite connection to a store, and how a store is opened, checked and read.
// An open failure says whether the file is damaged or foreign (the only case that may move it aside) or merely
// unavailable right now (locked, full, read-only, unreadable, an I/O error): see PrefStore.h for the contract.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace engine::detail {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

/// Routes SQLite's own notices (a journal recovered after a crash) and warnings to the log, once per process.
void InstallSqliteLog();

/// Binds text without letting an empty view turn into SQL NULL (a null pointer binds NULL).
int BindText(sqlite3_stmt* s, int index, std::string_view text);

/// One open connection with the statements a commit needs, prepared once.
struct PrefDatabase {
    ~PrefDatabase();

    std::string ErrorText() const { return sqlite3_errmsg(handle); }
    /// Prepares the commit statements; false (with SQLite's text in `error`) when the table is not laid out as ours.
    bool Prepare(std::string& error);
    /// Runs a prepared statement to its end and readies it for the next use. On failure, `error` gets SQLite's text.
    bool Run(const Statement& s, std::string& error);

    sqlite3* handle = nullptr;
    Statement begin, commit, rollback, upsert, erase, eraseAll;
};

/// Reads every row into `values`. A row whose type or value makes no sense is skipped with a warning naming `name`
/// (the key reads its default); a failure to read the table at all is returned as SQLite's result code.
int LoadRows(sqlite3* db, std::string_view name, PrefCache& values);

/// What an open failure says about the file.
enum class OpenOutcome {
    Ok,
    Corrupt,      // damaged, or a database that is not a preference store of ours: may be moved aside
    Unavailable,  // anything else (locked, full, read-only, unreadable, I/O error): the file is left alone
};

struct OpenResult {
    std::unique_ptr<PrefDatabase> db;
    PrefCache values;
    OpenOutcome outcome = OpenOutcome::Unavailable;
    std::string reason;
    bool busy = false;  // another connection held a lock (worth trying again shortly)
};

enum class OpenMode {
    ReadWrite,  // the game's store: an empty or new file is initialised; WAL journal, synchronous=FULL
    ReadOnly,   // a look that creates, changes and moves nothing (not even the journal's side files)
    Memory,     // ":memory:" (the path is ignored)
};

/// Opens the store at `file`, checks that it is a healthy store of ours (a ReadWrite open initialises an empty
/// database), prepares the commit statements (not for ReadOnly) and loads every row. On failure the connection is
/// closed again and the outcome says what the failure means for the file.
OpenResult OpenDatabase(const std::filesystem::path& file, OpenMode mode, const PrefStoreOptions& options);

}  // namespace engine::detail
