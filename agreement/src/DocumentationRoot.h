#pragma once

#include <QString>

namespace Agreement::detail {

// "/usr/share/doc"; tests point it at a folder of their own.
QString documentationRoot();
void setDocumentationRoot(const QString& root);

}  // namespace Agreement::detail
