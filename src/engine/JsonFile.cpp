/*
 * Keeps one JSON object in memory and on disk so that an interrupted write leaves the last
 * complete file in place. Load reads the main file, falls back to the .bak file when that one is
 * missing or unusable, and moves unusable files aside under a .corrupt name. Commit writes and
 * syncs a .tmp file, makes the current file the backup, then renames the new one into place. Data
 * loads on demand and follows the application's data folder, unless Open has fixed a folder.
 */
#include "engine/JsonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
    // The suffix is added to the full name and replaces no extension: save.json becomes
    // save.json.bak.
    return fs::path(p.string() + suffix);
}

// The object in a file; an empty string when it is one, else why it is not.
std::string ReadObject(const fs::path& file, nlohmann::json& out) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "is a folder, not a file";
    // Opening a named pipe, for one, could block until something writes to it.
    if (!fs::is_regular_file(file, ec)) return "is not a regular file";
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (size > JsonFile::kLimits.maxBytes)
        return "is larger than the " + Json::SizeText(JsonFile::kLimits.maxBytes) + " it may hold (" +
               std::to_string(size) + " bytes)";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read";
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.empty()) return "is empty";
    std::string why;
    std::optional<nlohmann::json> parsed = Json::Parse(text, why, JsonFile::kLimits);
    if (!parsed) return why;
    if (!parsed->is_object()) return "does not hold an object";
    out = std::move(*parsed);
    return {};
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked for; the next one goes on from there.
        done += size_t(n);
    }
    return true;
}

// Syncing a file does not cover its entry in the folder, so the rename needs this to last through
// a power cut. A failure is ignored, as the new file is already in place.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path JsonFile::FreeName(const std::string& suffix) const {
    fs::path base = WithSuffix(path(), suffix);
    std::error_code ec;
    if (!fs::exists(base, ec)) return base;
    // Tries .corrupt.1, .corrupt.2 and so on, so files set aside earlier are kept.
    for (int i = 1;; ++i) {
        fs::path candidate = WithSuffix(base, "." + std::to_string(i));
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

const nlohmann::json* JsonFile::Backup() {
    // Comes first because it may load another folder, which clears the cached backup.
    Data();
    if (!backupRead_) {
        // Set before the read, so a missing or unusable backup is not tried again on each call.
        backupRead_ = true;
        backup_.reset();
        nlohmann::json object;
        if (!folder_.empty() && ReadObject(WithSuffix(path(), ".bak"), object).empty())
            backup_ = std::move(object);
    }
    return backup_ ? &*backup_ : nullptr;
}

void JsonFile::Open(const fs::path& folder) {
    explicitFolder_ = true;
    Load(folder);
}

void JsonFile::Close() {
    loaded_ = false;
    backupRead_ = false;
    backup_.reset();
    explicitFolder_ = false;
    folder_.clear();
    data_ = nlohmann::json::object();
}

nlohmann::json& JsonFile::Data() {
    // A change of the application's folder reloads here and replaces the contents of data_,
    // uncommitted changes included.
    if (!explicitFolder_ && (!loaded_ || folder_ != Application::dataDir())) Load(Application::dataDir());
    return data_;
}

void JsonFile::Load(const fs::path& folder) {
    loaded_ = true;
    backupRead_ = false;
    backup_.reset();
    folder_ = folder;
    data_ = nlohmann::json::object();
    if (folder_.empty()) return;

    const fs::path file = path(), tmp = WithSuffix(file, ".tmp"), bak = WithSuffix(file, ".bak");
    std::error_code ec;
    if (fs::exists(tmp, ec)) {
        Log::Warning(tmp.string(), ": left by an interrupted write, removed; ", file.string(),
                     " holds the last complete write");
        fs::remove(tmp, ec);
    }

    std::string problem;
    if (fs::exists(file, ec)) {
        problem = ReadObject(file, data_);
        if (problem.empty()) return;
        fs::path aside = FreeName(".corrupt");
        // Moved out of the way so that the next Commit does not turn the bad file into the backup,
        // over a good one.
        fs::rename(file, aside, ec);
        problem = file.string() + " " + problem + "; kept as " + aside.string();
        if (ec) problem += " failed (" + ec.message() + ")";
    } else if (fs::exists(bak, ec)) {
        // A backup without its main file is not a first start, so the restore below is tried.
        problem = file.string() + " is missing";
    } else {
        return;  // a first start
    }
    data_ = nlohmann::json::object();

    if (!fs::exists(bak, ec)) {
        Log::Warning(problem, "; no backup, starting empty");
        return;
    }
    std::string bakProblem = ReadObject(bak, data_);
    if (bakProblem.empty()) {
        // The restored data is in memory only. The next Commit writes the main file again and, if
        // none exists by then, leaves this backup as it is.
        Log::Warning(problem, "; restored from ", bak.string());
        return;
    }
    data_ = nlohmann::json::object();
    fs::path aside = FreeName(".bak.corrupt");
    fs::rename(bak, aside, ec);
    Log::Warning(problem, "; the backup ", bak.string(), " ", bakProblem, " too (kept as ", aside.string(),
                 "); starting empty");
}

bool JsonFile::Commit() {
    // Loads first if nothing has been loaded; otherwise an early Commit would write an empty
    // object over the stored data.
    Data();
    if (folder_.empty()) {
        if (!warnedNoFolder_) Log::Warning(fileName_, ": no data folder; kept in memory only");
        warnedNoFolder_ = true;
        return false;
    }
    const fs::path file = path(), tmp = WithSuffix(file, ".tmp"), bak = WithSuffix(file, ".bak");
    std::error_code ec;
    // An error here is not checked, since opening the .tmp file below then fails and reports it.
    fs::create_directories(folder_, ec);

    // Never write what the next start would refuse to read.
    if (Json::Depth(data_) > kLimits.maxDepth) {
        Log::Error(file.string(), ": not written, the data nests deeper than ", kLimits.maxDepth,
                   " levels; the file is unchanged");
        return false;
    }
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw.
    const std::string text = data_.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (text.size() > kLimits.maxBytes) {
        Log::Error(file.string(), ": not written, the data would take ", text.size(), " bytes (at most ",
                   Json::SizeText(kLimits.maxBytes), "); the file is unchanged");
        return false;
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error(tmp.string(), ": cannot be written (", std::strerror(errno), "); ", file.string(),
                   " unchanged");
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Closing may overwrite errno, so the cause of a failed write or sync is taken first.
    int writeErrno = errno;
    // The close stands on the left so that it runs even when the write has failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        Log::Error(tmp.string(), ": cannot be written (", std::strerror(writeErrno), "); ", file.string(),
                   " unchanged");
        fs::remove(tmp, ec);
        return false;
    }

    // The file about to be replaced becomes the backup: a second name for it, moved over the old
    // backup in one step, so some good backup exists at every moment.
    if (fs::exists(file, ec)) {
        const fs::path bakTmp = WithSuffix(bak, ".tmp");
        // A hard link cannot be made over an existing name, so a leftover goes first.
        fs::remove(bakTmp, ec);
        fs::create_hard_link(file, bakTmp, ec);
        // Some file systems have no hard links; a copy serves there.
        if (ec) fs::copy_file(file, bakTmp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(bakTmp, bak, ec);
        backupRead_ = false;
        // A failed backup is only a warning: the new data is still put in place.
        if (ec) Log::Warning(bak.string(), ": the backup could not be made (", ec.message(), ")");
    }
    // The rename replaces the old file in one step, so a reader finds either the old contents or
    // the new.
    fs::rename(tmp, file, ec);
    if (ec) {
        Log::Error(file.string(), ": cannot replace it with ", tmp.string(), " (", ec.message(), ")");
        fs::remove(tmp, ec);
        return false;
    }
    SyncFolder(folder_);
    return true;
}

}  // namespace Engine
