#pragma once

#include "platform/scan/ZBarImageScanner.h"
#include "platform/scan/ZBarReaderDelegate.h"
#include "platform/ui/DelegateRef.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QToolButton;

namespace platform {

class Toolbar;
class ZBarCamera;

// The bar-code reader screen, presented modally. It scans camera frames when a video device is
// present and otherwise (or on request) a picture file whose path the user enters; both go
// through scanner(). The first frame with a symbol, or any opened picture, ends the reading
// and goes to the delegate. Cancel dismisses the screen.
class ZBarReaderViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ZBarReaderViewController(QObject *parent = nullptr);
    ~ZBarReaderViewController() override;

    void setReaderDelegate(ZBarReaderDelegate *delegate) { m_delegate.reset(delegate); }
    ZBarReaderDelegate *readerDelegate() const { return m_delegate.get(); }

    ZBarImageScanner &scanner() { return m_scanner; }

    void setSupportedOrientationsMask(int mask) { m_orientations = mask; }
    int supportedOrientationsMask() const { return m_orientations; }
    int supportedInterfaceOrientations() const override { return m_orientations; }

    // The video device tried when the screen appears.
    void setVideoDevice(const QString &device) { m_videoDevice = device; }
    QString videoDevice() const { return m_videoDevice; }
    bool isCameraRunning() const;

    // Scans a picture file and hands the result (possibly no symbol) to the delegate.
    // False, with a message on the screen, when the file is not a readable picture.
    bool scanImageFile(const QString &path);
    // Scans one camera frame; hands the result over only when it holds a symbol.
    bool scanFrame(const QImage &frame);

    Toolbar *toolbar() const { return m_toolbar; }
    void cancel();

protected:
    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void finish(const ZBarSymbolSet &symbols);
    void showFrame(const QImage &frame);
    void setPicturePanelVisible(bool visible);

    ZBarImageScanner m_scanner;
    DelegateRef<ZBarReaderDelegate> m_delegate;
    int m_orientations = 30;
    QString m_videoDevice;
    ZBarCamera *m_camera = nullptr;
    bool m_finished = false;

    QPointer<QLabel> m_preview;
    QPointer<QWidget> m_picturePanel;
    QPointer<QLineEdit> m_pathEdit;
    QPointer<QLabel> m_message;
    QPointer<QLabel> m_help;
    QPointer<Toolbar> m_toolbar;
};

} // namespace platform
