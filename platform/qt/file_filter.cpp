#include "platform/qt/file_filter.h"

#include <QStringList>

namespace korvane::platform::qt {
namespace {

QString qtPatterns(const QString& patterns) {
  QStringList out;
  for (QString p : patterns.split(u';', Qt::SkipEmptyParts)) {
    p = p.trimmed();
    // "*.*" means every file there; on this side it would miss names without a dot.
    if (p == u"*.*") p = QStringLiteral("*");
    if (!p.isEmpty()) out << p;
  }
  return out.isEmpty() ? QStringLiteral("*") : out.join(u' ');
}

}  // namespace

QString qtNameFilters(const QString& filter) {
  if (filter.isEmpty()) return {};
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i];
    const QString patterns = qtPatterns(i + 1 < parts.size() ? parts[i + 1] : QString());
    if (description.isEmpty() && i + 1 >= parts.size()) continue;
    // Qt reads the patterns from a trailing "(...)"; one that already names them stays.
    if (description.endsWith(u'(' + patterns + u')'))
      filters << description;
    else
      filters << (description.isEmpty() ? patterns : description) + QStringLiteral(" (") + patterns + u')';
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace korvane::platform::qt
