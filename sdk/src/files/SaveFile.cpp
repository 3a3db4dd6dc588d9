#include <marlo/SaveFile.h>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

#include <marlo/DTFOpen.h>
#include <marlo/Staging.h>

namespace marlo {

SaveFile::SaveFile(std::string resultPath) : m_resultPath(std::move(resultPath))
{
    const std::size_t slash = m_resultPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_resultPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_resultPath : m_resultPath.substr(slash + 1);
    if (name.empty()) {
        m_error = EISDIR;
        return;
    }
    // What a writer killed earlier left here goes before this folder gets
    // more of the same.
    staging::removeLeftovers(folder);
    // 'x' never reuses an existing file, so two writers into one folder
    // cannot share a temporary; a taken name is simply skipped.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = staging::path(folder, "part");
        m_file = dt_fopen(path, "wbxe", &m_error);
        if (m_file) {
            m_error = 0;
            m_temporaryPath = std::move(path);
            return;
        }
        if (m_error != EEXIST)
            return;
    }
}

SaveFile::~SaveFile()
{
    m_file.reset();
    if (!m_committed && !m_temporaryPath.empty())
        std::remove(m_temporaryPath.c_str());
}

bool SaveFile::commit()
{
    if (!m_file || m_committed) {
        m_error = EBADF;
        return false;
    }
    FILE* file = m_file.get();
    if (std::fflush(file) != 0 || std::ferror(file) || ::fsync(::fileno(file)) != 0) {
        m_error = errno ? errno : EIO;
        return false;
    }
    // Everything is on disk already; closing cannot lose data now.
    m_file.reset();
    if (std::rename(m_temporaryPath.c_str(), m_resultPath.c_str()) != 0) {
        m_error = errno;
        return false;
    }
    m_committed = true;
    return true;
}

}  // namespace marlo
