// The data of a drag of files, as a file manager offers it: their local URLs.
#pragma once

#include <QList>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <memory>

inline std::unique_ptr<QMimeData> drag_of(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  data->setUrls(urls);
  return data;
}
