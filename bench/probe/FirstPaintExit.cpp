// Compiled into a benchmark build of the program itself (its own main.cpp),
// never into the program: when the application object is made, it watches
// for the first painted window, prints that window's size ("W H") and ends
// the process once the paint has been delivered, so that a benchmark times
// the program's own start from exec to its first painted main window.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintExit : public QObject {
protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && object->isWidgetType() &&
            static_cast<QWidget *>(object)->isWindow()) {
            seen_ = true;
            const QSize size = static_cast<QWidget *>(object)->size();
            QTimer::singleShot(0, [size] {
                std::printf("%d %d\n", size.width(), size.height());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

void watchFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintExit);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
