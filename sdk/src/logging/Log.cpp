/*
 * Opens the log file for appending, or creates it when appending fails; an empty path leaves no
 * file open.
 */
#include <marlo/Log.h>

#include <marlo/DTFOpen.h>

namespace marlo {

Log::Log(const std::wstring& path)
{
    if (path.empty())
        return;
    file = dt_fopen(path, std::string("a"));
    if (!file)
        file = dt_fopen(path, std::string("w"));
}

}  // namespace marlo
