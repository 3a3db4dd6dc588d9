/*
 * Copies a source folder tree into a target folder as one transaction. copyTree checks and
 * canonicalizes both paths, refuses overlap, and has plan list every folder and regular file
 * before anything is written. It then creates the missing target folders and hands the plan to a
 * Transaction. The Transaction creates folders, stages each file beside its place under a per-run
 * ".new" name, then renames each in, moving any previous file aside under an ".old" name. Only
 * once every rename succeeds is it committed and the old copies deleted; otherwise its destructor
 * undoes each recorded step in reverse.
 */
#include "TreeCopy.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <QUuid>

namespace SoftwareUpdate::detail {

namespace fs = std::filesystem;

namespace {

struct Plan {
    std::vector<fs::path> folders;  // relative, parents first
    std::vector<fs::path> files;    // relative
};

// Compares whole components, so "/a/b" is within "/a" but "/ab" is not; an empty folder path
// counts as containing anything.
bool isWithin(const fs::path& path, const fs::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

QString text(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// The source's folders and files; a link or special file fails the plan.
bool plan(const fs::path& source, Plan& result, QString& reason)
{
    std::error_code ec;
    // directory_options::none leaves linked folders unfollowed, and the iterator yields each
    // folder before its contents, which gives the parents-first order of folders.
    for (fs::recursive_directory_iterator it(source, fs::directory_options::none, ec), end; it != end;
         it.increment(ec)) {
        if (ec)
            break;
        // symlink_status describes the entry itself, so a link shows as a link and fails the plan
        // instead of being copied through.
        const auto status = it->symlink_status(ec);
        if (ec)
            break;
        const fs::path relative = it->path().lexically_relative(source);
        if (fs::is_directory(status)) {
            result.folders.push_back(relative);
        } else if (fs::is_regular_file(status)) {
            result.files.push_back(relative);
        } else {
            reason = QStringLiteral("not a plain file in the source: ") + text(relative);
            return false;
        }
    }
    // An error from opening, advancing or reading a status ends the loop and fails the whole plan.
    if (ec) {
        reason = QString::fromStdString("source not readable: " + ec.message());
        return false;
    }
    return true;
}

class Transaction {
public:
    Transaction(fs::path source, fs::path target) : m_source(std::move(source)), m_target(std::move(target))
    {
        // A fresh random tag per run keeps staged and kept names apart from existing files and
        // from names left by another run.
        const QString tag = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_newSuffix = ".update-" + tag.toStdString() + ".new";
        m_oldSuffix = ".update-" + tag.toStdString() + ".old";
    }

    ~Transaction()
    {
        // A run that returned false, or one never run, is undone here.
        if (!m_committed)
            rollback();
    }

    bool run(const Plan& plan, QString& reason)
    {
        // The phases run in order, all folders, then all staged copies, then all renames, so no
        // installed file is touched until every copy exists.
        for (const auto& folder : plan.folders) {
            if (!makeFolder(folder, reason))
                return false;
        }
        for (const auto& file : plan.files) {
            if (!stage(file, reason))
                return false;
        }
        for (const auto& file : plan.files) {
            if (!swapIn(file, reason))
                return false;
        }
        // Committed is set before the old copies are removed, so a failed removal (ignored) can
        // leave an ".old" file but never starts a rollback.
        m_committed = true;
        std::error_code ignored;
        for (const auto& old : m_kept)
            fs::remove(old, ignored);
        return true;
    }

private:
    // Every folder on the way must be a real folder of the target.
    bool realFolder(const fs::path& relative, QString& reason) const
    {
        // An empty relative path checks nothing and succeeds; the target itself is checked in
        // copyTree.
        fs::path walked = m_target;
        for (const auto& part : relative) {
            walked /= part;
            std::error_code ec;
            const auto status = fs::symlink_status(walked, ec);
            // A link to a folder is refused too, so nothing is later written through a link.
            if (!fs::is_directory(status) || fs::is_symlink(status)) {
                reason = QStringLiteral("not a folder in the target: ") + text(walked);
                return false;
            }
        }
        return true;
    }

    bool makeFolder(const fs::path& relative, QString& reason)
    {
        const fs::path place = m_target / relative;
        std::error_code ec;
        const auto status = fs::symlink_status(place, ec);
        // An existing entry is not recreated; the check after this branch refuses it unless it is
        // a real folder.
        if (!fs::exists(status)) {
            if (!realFolder(relative.parent_path(), reason))
                return false;
            if (!fs::create_directory(place, ec)) {
                reason = QString::fromStdString("folder not created: " + place.string() + ": " + ec.message());
                return false;
            }
            // Only folders made here are recorded, so rollback removes nothing that was there
            // before.
            m_createdFolders.push_back(place);
        }
        return realFolder(relative, reason);
    }

    bool stage(const fs::path& relative, QString& reason)
    {
        if (!realFolder(relative.parent_path(), reason))
            return false;
        const fs::path from = m_source / relative;
        // For example "bin/app" stages as "bin/app.update-<tag>.new" in the same folder, so the
        // later rename stays within one folder.
        const fs::path staged = m_target / (relative.string() + m_newSuffix);
        std::error_code ec;
        // copy_options::none makes the copy fail if the staged name already exists.
        fs::copy_file(from, staged, fs::copy_options::none, ec);
        if (!ec)
            fs::permissions(staged, fs::status(from).permissions(), ec);
        if (ec) {
            // Removes a partial copy; this overwrites ec, so the reason names only the file.
            fs::remove(staged, ec);
            reason = QString::fromStdString("not copied: " + relative.string());
            return false;
        }
        m_staged.push_back(staged);
        return true;
    }

    bool swapIn(const fs::path& relative, QString& reason)
    {
        const fs::path place = m_target / relative;
        const fs::path staged = m_target / (relative.string() + m_newSuffix);
        std::error_code ec;
        const auto status = fs::symlink_status(place, ec);
        // A folder standing at a file's place is refused rather than replaced.
        if (fs::is_directory(status)) {
            reason = QStringLiteral("a folder in the way: ") + text(place);
            return false;
        }
        // A dangling link counts too: it is moved aside and restored on rollback like a file.
        if (fs::exists(status) || fs::is_symlink(status)) {
            const fs::path kept = m_target / (relative.string() + m_oldSuffix);
            fs::rename(place, kept, ec);
            if (ec) {
                reason = QString::fromStdString("not replaced: " + place.string() + ": " + ec.message());
                return false;
            }
            m_kept.push_back(kept);
            // The pair is recorded before the staged file is renamed in, so a failed rename is
            // still undone.
            m_replaced.push_back({place, kept});
        } else {
            m_replaced.push_back({place, {}});
        }
        fs::rename(staged, place, ec);
        if (ec) {
            reason = QString::fromStdString("not renamed in: " + place.string() + ": " + ec.message());
            return false;
        }
        return true;
    }

    void rollback()
    {
        std::error_code ignored;
        // Newest first: a kept original is renamed back over the new file; where nothing stood
        // before, a regular file now there is removed.
        for (auto it = m_replaced.rbegin(); it != m_replaced.rend(); ++it) {
            const auto status = fs::symlink_status(it->first, ignored);
            if (!it->second.empty()) {
                if (fs::exists(fs::symlink_status(it->second, ignored)))
                    fs::rename(it->second, it->first, ignored);
            } else if (fs::is_regular_file(status)) {
                fs::remove(it->first, ignored);
            }
        }
        // Staged copies already renamed in no longer exist under the staged name, so their removal
        // fails silently.
        for (const auto& staged : m_staged)
            fs::remove(staged, ignored);
        // Deepest folders first; fs::remove takes only empty folders, so a folder still holding
        // anything stays.
        for (auto it = m_createdFolders.rbegin(); it != m_createdFolders.rend(); ++it)
            fs::remove(*it, ignored);
    }

    fs::path m_source;
    fs::path m_target;
    std::string m_newSuffix;
    std::string m_oldSuffix;
    // Folders this run made, parents first.
    std::vector<fs::path> m_createdFolders;
    std::vector<fs::path> m_staged;
    // Originals moved aside, deleted only after commit.
    std::vector<fs::path> m_kept;
    // Each place filled and what it held before (empty: nothing).
    std::vector<std::pair<fs::path, fs::path>> m_replaced;
    bool m_committed = false;
};

}  // namespace

TreeCopyResult copyTree(const QString& sourceText, const QString& targetText)
{
    std::error_code ec;
    if (sourceText.isEmpty() || targetText.isEmpty())
        return {false, QStringLiteral("no source or target")};
    // canonical resolves links and fails on a missing source, so the overlap test compares real
    // locations.
    const fs::path source = fs::canonical(sourceText.toStdString(), ec);
    if (ec || !fs::is_directory(source))
        return {false, QStringLiteral("no source folder")};
    // The target may not exist yet: its existing part is made canonical.
    const fs::path target = fs::weakly_canonical(fs::absolute(targetText.toStdString()), ec);
    // The filesystem root is refused, as is a target whose canonical form could not be made.
    if (ec || target.empty() || target == target.root_path())
        return {false, QStringLiteral("no usable target")};
    // Testing both directions also catches a target equal to the source.
    if (isWithin(target, source) || isWithin(source, target))
        return {false, QStringLiteral("source and target overlap")};

    Plan steps;
    QString reason;
    // Planning comes before any write, so a refused source leaves the target untouched.
    if (!plan(source, steps, reason))
        return {false, reason};

    const auto status = fs::symlink_status(target, ec);
    if (fs::exists(status) && !fs::is_directory(status))
        return {false, QStringLiteral("target is not a folder")};
    // The target and its missing parents are made one by one, so that a
    // failure takes away exactly the folders this copy made.
    std::vector<fs::path> made;
    const auto removeMade = [&made] {
        std::error_code ignored;
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
            fs::remove(*folder, ignored);
    };
    std::vector<fs::path> missing;
    // Walks up until an entry exists; the root always does, so the loop ends. For a target /a/b/c
    // where only /a exists, missing is [/a/b/c, /a/b], then made top-down.
    for (fs::path folder = target; !fs::exists(fs::symlink_status(folder, ec)); folder = folder.parent_path())
        missing.push_back(folder);
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        if (!fs::create_directory(*folder, ec)) {
            removeMade();
            // create_directory returning false without an error means something already stands at
            // that path.
            return {false, QString::fromStdString("target not created: " + (ec ? ec.message() : "already there"))};
        }
        made.push_back(*folder);
    }

    bool ok = false;
    {
        // The scope ends the Transaction before removeMade, so its rollback empties the made
        // folders first and removing them can succeed.
        Transaction transaction(source, target);
        ok = transaction.run(steps, reason);
    }
    if (!ok)
        removeMade();
    return {ok, reason};
}

}  // namespace SoftwareUpdate::detail
