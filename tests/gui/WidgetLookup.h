#pragma once

#include <QListWidget>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace mw::test {

// The child of that objectName; the test stops when the window has none.
template <typename T> T* child(const QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("no child %s", name);
    return found;
}

template <typename T> T* child(const QWidget& parent, const QString& name) {
    return child<T>(parent, qPrintable(name));
}

inline QStringList texts(const QListWidget& list) {
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->text();
    return result;
}

// With MW_SHOTS_DIR set, a dialog is saved as a picture there, to look at.
inline void shoot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("MW_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    widget.show();
    widget.grab().save(folder + "/" + name + ".png");
}

// A window no larger than the free area of its screen, where its buttons can be reached.
inline bool fitsItsScreen(const QWidget& window) {
    const QRect area = window.screen()->availableGeometry();
    return window.width() <= area.width() && window.height() <= area.height();
}

} // namespace mw::test
