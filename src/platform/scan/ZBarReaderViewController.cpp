/*
 * Builds the reader screen and drives one reading: camera frames, or a picture file opened from
 * the path field, go through m_scanner, and the first result ends the reading. The constructor
 * routes each captured frame to showFrame and then scanFrame. loadView builds the widgets with the
 * picture panel shown and a no-camera notice, and viewDidAppear clears m_finished and hides the
 * panel once the device starts. finish sets m_finished, stops the camera and hands the symbols to
 * the delegate, or dismisses the screen itself, so later frames and pictures are ignored until the
 * screen appears again.
 */
#include "platform/scan/ZBarReaderViewController.h"

#include "platform/scan/Toolbar.h"
#include "platform/scan/ZBarCamera.h"
#include "platform/ui/Label.h"

#include <QCompleter>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

ZBarReaderViewController::ZBarReaderViewController(QObject *parent)
    : ViewController(parent)
    , m_videoDevice(ZBarCamera::defaultDevice())
    , m_camera(new ZBarCamera(this))
{
    // Each frame is shown before it is scanned, so the frame that ends the reading is the one left
    // on the preview.
    connect(m_camera, &ZBarCamera::frameCaptured, this, [this](const QImage &frame) {
        showFrame(frame);
        scanFrame(frame);
    });
}

ZBarReaderViewController::~ZBarReaderViewController() = default;

bool ZBarReaderViewController::isCameraRunning() const
{
    return m_camera->isRunning();
}

void ZBarReaderViewController::loadView()
{
    auto *root = new QWidget;
    // WA_StyledBackground lets the #zbarReader rule paint the black background on this plain
    // QWidget; the object name is what that selector matches.
    root->setAttribute(Qt::WA_StyledBackground);
    root->setObjectName(QStringLiteral("zbarReader"));
    root->setStyleSheet(QStringLiteral("#zbarReader{background:black;} QLabel{color:white;}"));
    auto *rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    rootLayout->setSpacing(0);

    auto *readerView = new QWidget(root);
    readerView->setObjectName(QStringLiteral("readerView"));
    auto *readerLayout = new QVBoxLayout(readerView);
    m_preview = new Label(readerView);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAlignment(Qt::AlignCenter);
    // The ignored horizontal policy keeps a large pixmap from widening the layout; showFrame
    // scales each frame to the label's current size instead.
    m_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_preview->setWordWrap(true);
    readerLayout->addWidget(m_preview, 1);

    m_picturePanel = new QWidget(readerView);
    m_picturePanel->setObjectName(QStringLiteral("picturePanel"));
    auto *pictureLayout = new QHBoxLayout(m_picturePanel);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    m_pathEdit = new QLineEdit(m_picturePanel);
    m_pathEdit->setObjectName(QStringLiteral("picturePath"));
    m_pathEdit->setPlaceholderText(QStringLiteral("条形码或二维码图片的路径"));
    auto *files = new QFileSystemModel(m_pathEdit);
    // An empty root path lets the model cover the whole file system, so the completer can offer
    // any path as the user types.
    files->setRootPath(QString());
    auto *completer = new QCompleter(files, m_pathEdit);
    m_pathEdit->setCompleter(completer);
    auto *open = new QPushButton(QStringLiteral("打开"), m_picturePanel);
    open->setObjectName(QStringLiteral("openPicture"));
    pictureLayout->addWidget(m_pathEdit, 1);
    pictureLayout->addWidget(open);
    readerLayout->addWidget(m_picturePanel);
    // Shared by the button and the Return key; the text is trimmed so spaces around a pasted path
    // do not make the file unreadable.
    const auto openPicture = [this] {
        if (m_pathEdit)
            scanImageFile(m_pathEdit->text().trimmed());
    };
    connect(open, &QPushButton::clicked, this, openPicture);
    connect(m_pathEdit, &QLineEdit::returnPressed, this, openPicture);

    m_message = new Label(readerView);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->hide();
    readerLayout->addWidget(m_message);

    m_help =
        new Label(QStringLiteral("将条形码或二维码对准摄像头；没有摄像头时，输入条形码或二维码图片的路径后点“打开”。"),
                  readerView);
    m_help->setObjectName(QStringLiteral("help"));
    m_help->setWordWrap(true);
    m_help->hide();
    readerLayout->addWidget(m_help);
    rootLayout->addWidget(readerView, 1);

    // Like ZBar's own reader, the toolbar sits in a controls view below the reader view:
    // cancel, a flexible space, the picture button and the info button.
    auto *controls = new QWidget(root);
    controls->setObjectName(QStringLiteral("controls"));
    auto *controlsLayout = new QVBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new Toolbar(controls);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    // In Qt style sheets "--" stands for the "::" of a namespaced class name, so this rule matches
    // platform::Toolbar.
    m_toolbar->setStyleSheet(QStringLiteral("platform--Toolbar{background:#303030;} QToolButton{color:white;}"));
    auto *cancelButton = new QToolButton;
    cancelButton->setObjectName(QStringLiteral("cancel"));
    cancelButton->setText(QStringLiteral("取消"));
    m_toolbar->addItem(cancelButton);
    m_toolbar->addFlexibleSpace();
    auto *pictureButton = new QToolButton;
    pictureButton->setObjectName(QStringLiteral("picture"));
    pictureButton->setText(QStringLiteral("图片"));
    m_toolbar->addItem(pictureButton);
    auto *infoButton = new QToolButton;
    infoButton->setObjectName(QStringLiteral("info"));
    infoButton->setText(QStringLiteral("ⓘ"));
    m_toolbar->addItem(infoButton);
    controlsLayout->addWidget(m_toolbar);
    rootLayout->addWidget(controls);

    connect(cancelButton, &QToolButton::clicked, this, &ZBarReaderViewController::cancel);
    connect(pictureButton, &QToolButton::clicked, this, [this] {
        // Toggles the panel: a hidden panel is shown, a visible one hidden; a null panel passes
        // false.
        setPicturePanelVisible(m_picturePanel && m_picturePanel->isHidden());
    });
    connect(infoButton, &QToolButton::clicked, this, [this] {
        if (m_help)
            m_help->setVisible(m_help->isHidden());
    });

    root->resize(defaultViewSize());
    setView(root);
    // The panel and the no-camera notice start visible; viewDidAppear clears them only when the
    // camera actually starts.
    setPicturePanelVisible(true);
    m_preview->setText(QStringLiteral("未找到摄像头"));
}

void ZBarReaderViewController::viewDidAppear(bool)
{
    // Each appearance starts a new reading, so a screen shown again after a result can scan again.
    m_finished = false;
    // When the device is absent or fails to start, the picture panel and the notice stay as
    // loadView left them.
    if (ZBarCamera::isDevicePresent(m_videoDevice) && m_camera->start(m_videoDevice)) {
        m_preview->clear();
        setPicturePanelVisible(false);
    }
}

void ZBarReaderViewController::viewWillDisappear(bool)
{
    // Only frame capture stops here; m_finished is left as it is.
    m_camera->stop();
}

void ZBarReaderViewController::setPicturePanelVisible(bool visible)
{
    if (m_picturePanel)
        m_picturePanel->setVisible(visible);
    // Focus goes to the path field so the user can type at once.
    if (visible && m_pathEdit)
        m_pathEdit->setFocus();
}

void ZBarReaderViewController::showFrame(const QImage &frame)
{
    if (m_preview)
        m_preview->setPixmap(QPixmap::fromImage(frame).scaled(m_preview->size(), Qt::KeepAspectRatio));
}

bool ZBarReaderViewController::scanImageFile(const QString &path)
{
    // After a result, further pictures are refused because the delegate already has the first one.
    if (m_finished)
        return false;
    QImageReader reader(path);
    // Applies the file's orientation metadata (such as EXIF rotation) so the picture is scanned
    // upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (m_message) {
            m_message->setText(QStringLiteral("无法打开图片：%1").arg(path));
            m_message->show();
        }
        return false;
    }
    if (m_message)
        m_message->hide();
    // A readable picture ends the reading even when no symbol is found; the delegate then gets an
    // empty set.
    finish(m_scanner.scanImage(image));
    return true;
}

bool ZBarReaderViewController::scanFrame(const QImage &frame)
{
    if (m_finished)
        return false;
    const ZBarSymbolSet symbols = m_scanner.scanImage(frame);
    // Frames without a symbol are dropped without a message, and the camera keeps running.
    if (symbols.isEmpty())
        return false;
    finish(symbols);
    return true;
}

void ZBarReaderViewController::finish(const ZBarSymbolSet &symbols)
{
    // Set before the delegate runs, so frames arriving meanwhile, or a picture opened from inside
    // the delegate, are ignored.
    m_finished = true;
    m_camera->stop();
    QVariantMap info;
    info.insert(ZBarReaderControllerResults, QVariant::fromValue(symbols));
    // With a delegate, dismissing the screen is its task; without one the screen dismisses itself.
    if (ZBarReaderDelegate *delegate = readerDelegate())
        delegate->didFinishPickingMediaWithInfo(this, info);
    else
        dismissViewControllerAnimated(true);
}

void ZBarReaderViewController::cancel()
{
    // Nothing is reported to the delegate, and m_finished is left unchanged.
    m_camera->stop();
    dismissViewControllerAnimated(true);
}

} // namespace platform
