#include "gui/desktop_integration.h"

#include "app/form.h"
#include "gui/error_boundary.h"
#include "io/ldraw_import.h"

#include <string>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace tegvald
{

bool UseQtDialogs()
{
    return qEnvironmentVariable("TEGVALD_QT_DIALOGS") == QStringLiteral("1");
}

namespace
{

constexpr const char* GeometryKey = "MainWindow/Geometry";

// The one construction file or LDraw model a drag carries, or an empty string: a single local file
// whose name ends in .LGO, .ldr, .mpd or .dat in any case.
QString DraggedConstruction(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const bool construction = path.endsWith(QStringLiteral(".lgo"), Qt::CaseInsensitive)
        || IsLDrawFileName(QFile::encodeName(path).toStdString());
    if (!construction || QFileInfo(path).isDir())
        return {};
    return path;
}

class TConstructionDrop final : public QObject
{
public:
    TConstructionDrop(QWidget& window, TForm1& form)
        : QObject(&window)
        , Window(&window)
        , Form(form)
    {
        window.setAcceptDrops(true);
        // Watched for the whole window: a size box would otherwise take the file's name as text.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool drag
            = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
        auto* widget = drag && watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        if (!widget || widget->window() != Window
            || DraggedConstruction(static_cast<QDropEvent*>(event)->mimeData()).isEmpty())
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = DraggedConstruction(drop->mimeData());
            drop->acceptProposedAction();
            // Opened once the drop is over, so that the file manager is not kept waiting while an
            // error is shown.
            QTimer::singleShot(0, Window, [window = Window, &form = Form, file = path.toStdString()] {
                RunGuarded(window, [&] { form.OpenConstruction(file); });
            });
            return true;
        }
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> Window;
    TForm1& Form;
};

} // namespace

void AcceptConstructionDrops(QWidget& window, TForm1& form)
{
    new TConstructionDrop(window, form);
}

bool RestoreWindowPlace(QWidget& window, const QSettings& settings)
{
    const QByteArray geometry = settings.value(QLatin1String(GeometryKey)).toByteArray();
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void SaveWindowPlace(const QWidget& window, QSettings& settings)
{
    settings.setValue(QLatin1String(GeometryKey), window.saveGeometry());
    settings.sync();
}

std::optional<bool> FocusStepOf(const QKeyEvent& event)
{
    if (!event.modifiers().testFlag(Qt::ControlModifier))
        return std::nullopt;
    if (event.key() == Qt::Key_Backtab || (event.key() == Qt::Key_Tab && event.modifiers().testFlag(Qt::ShiftModifier)))
        return false;
    if (event.key() == Qt::Key_Tab)
        return true;
    return std::nullopt;
}

} // namespace tegvald
