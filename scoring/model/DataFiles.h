#pragma once

#include <QFileInfo>
#include <QString>

namespace scoring {

// The path with its extension replaced (ext with its dot, ".txt"): the settings and the archive
// are named after the current-sheet file.
inline QString ChangeFileExt(const QString& path, const QString& ext)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    return (suffix.isEmpty() ? path : path.chopped(suffix.size() + 1)) + ext;
}

} // namespace scoring
