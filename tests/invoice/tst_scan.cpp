/*
 * Tests the scan layer: ZBarImageScanner decoding pictures that ZintPicture generates with the
 * zint executable, ZBarReaderViewController's toolbar, picture entry and camera fallback, and how
 * a presented reader hands results to its ZBarReaderDelegate. Presenter is at once the root view
 * controller and the delegate, recording each result and dismissing the reader; Stage shows a
 * window with that presenter and makes readers wired to it. Reader tests present a reader, drive
 * it through widgets found by object name or through scanImageFile, then check the delegate calls
 * and which controller is presented.
 */
#include "ZintPicture.h"

#include "common/PlatformTestMain.h"
#include "platform/scan/Toolbar.h"
#include "platform/scan/ZBarCamera.h"
#include "platform/scan/ZBarImageScanner.h"
#include "platform/scan/ZBarReaderDelegate.h"
#include "platform/scan/ZBarReaderViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using platform::ZBarSymbolSet;

namespace {

// An even number of digits, as interleaved 2 of 5 encodes digits in pairs; Code 128 reads the same
// text.
const QString kTwentyDigits = QStringLiteral("12345678901234567890");

// Records the call count, whether the info map had the results key and the symbols, then dismisses
// the reader as a delegate must.
class Presenter : public platform::ViewController, public platform::ZBarReaderDelegate
{
public:
    void didFinishPickingMediaWithInfo(platform::ZBarReaderViewController *reader, const QVariantMap &info) override
    {
        ++calls;
        // A missing key yields a default empty set, so hadResultsKey tells an empty result apart
        // from no entry.
        results = info.value(platform::ZBarReaderControllerResults).value<ZBarSymbolSet>();
        hadResultsKey = info.contains(platform::ZBarReaderControllerResults);
        reader->dismissViewControllerAnimated(true);
    }
    int calls = 0;
    bool hadResultsKey = false;
    ZBarSymbolSet results;
};

// A shown window whose root screen presents readers.
struct Stage {
    platform::Window window{QRect(0, 0, 320, 568)};
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();

    // The presenter must be root and the window visible before any reader is presented.
    Stage()
    {
        window.setRootViewController(presenter);
        window.makeKeyAndVisible();
    }

    // A reader that reports to the presenter.
    std::shared_ptr<platform::ZBarReaderViewController> reader() const
    {
        // The delegate is a raw pointer; readerWithoutLiveDelegateDismissesItself shows the reader
        // drops it once that object is destroyed.
        auto reader = std::make_shared<platform::ZBarReaderViewController>();
        reader->setReaderDelegate(presenter.get());
        return reader;
    }
};

} // namespace

class TestScan : public QObject
{
    Q_OBJECT
private slots:
    // m_dir holds every generated picture; without zint on PATH nothing can be generated, so the
    // run stops here.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zint")).isEmpty(), "zint is needed");
    }

    void scannerDecodesPictures_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("i25Enabled");
        QTest::addColumn<int>("expectedType");   // 0: nothing is read

        // 128, 25 and 64 are ZBar's type numbers for Code 128, interleaved 2 of 5 and QR.
        QTest::newRow("code 128") << ZintPicture::kCode128 << kTwentyDigits << true << 128;
        QTest::newRow("i25 on") << ZintPicture::kInterleaved2of5 << kTwentyDigits << true << 25;
        // With I25 off the code is dropped entirely, not misread as another type.
        QTest::newRow("i25 off") << ZintPicture::kInterleaved2of5 << kTwentyDigits << false << 0;
        QTest::newRow("code 128, i25 off") << ZintPicture::kCode128 << kTwentyDigits << false << 128;
        // Separators and non-Latin text must come back as the same QString.
        QTest::newRow("qr with separators") << ZintPicture::kQrCode << QStringLiteral("fpdm=1;fphm=2;je=3.00") << false
                                            << 64;
        QTest::newRow("qr with chinese") << ZintPicture::kQrCode << QStringLiteral("岚桥;发票") << true << 64;
    }

    void scannerDecodesPictures()
    {
        QFETCH(int, symbology);
        QFETCH(QString, text);
        QFETCH(bool, i25Enabled);
        QFETCH(int, expectedType);

        const QString path = ZintPicture::make(m_dir, symbology, text);
        QVERIFY(!path.isEmpty());
        platform::ZBarImageScanner scanner;
        // Disabling is checked by reading the setting back before scanning.
        if (!i25Enabled) {
            QVERIFY(scanner.setSymbologyConfig(platform::ZBarSymbolType::I25, platform::ZBarConfig::Enable, 0));
            QCOMPARE(scanner.symbologyConfig(platform::ZBarSymbolType::I25, platform::ZBarConfig::Enable), 0);
        }
        const ZBarSymbolSet symbols = scanner.scanImage(QImage(path));
        if (expectedType == 0) {
            QVERIFY(symbols.isEmpty());
            return;
        }
        QCOMPARE(symbols.size(), 1);
        QCOMPARE(symbols.first().type, expectedType);
        QCOMPARE(symbols.first().data, text);
    }

    // A null image and a blank picture both give empty sets rather than failing.
    void scannerReadsPaddedAndEmptyImages()
    {
        platform::ZBarImageScanner scanner;
        QVERIFY(scanner.scanImage(QImage()).isEmpty());
        QVERIFY(scanner.scanImage(QImage(ZintPicture::blank(m_dir))).isEmpty());
        // An odd width leaves padding at the end of every QImage line, which must not skew rows.
        QImage code(ZintPicture::make(m_dir, ZintPicture::kCode128, kTwentyDigits));
        QImage odd(code.width() + 3, code.height(), QImage::Format_RGB888);
        odd.fill(Qt::white);
        // Drawn at the left, so the extra columns stay white margin beside the code.
        QPainter(&odd).drawImage(0, 0, code);
        const ZBarSymbolSet symbols = scanner.scanImage(odd);
        QCOMPARE(symbols.size(), 1);
        QCOMPARE(symbols.first().data, kTwentyDigits);
    }

    void readerHasToolbarAndOrientations()
    {
        auto reader = std::make_shared<platform::ZBarReaderViewController>();
        // The mask is read back unchanged; the reader does not filter it.
        reader->setSupportedOrientationsMask(30);
        QCOMPARE(reader->supportedInterfaceOrientations(), 30);
        // view() builds the widgets, so the toolbar has items to read.
        reader->view();
        const QList<QWidget *> items = reader->toolbar()->items();
        QVERIFY(items.size() >= 4);
        QCOMPARE(items.at(0)->objectName(), QStringLiteral("cancel"));
        QCOMPARE(items.at(3)->objectName(), QStringLiteral("info"));
        // The toolbar is two levels below the reader's view, as in ZBar's reader.
        QVERIFY(reader->toolbar()->parentWidget()->parentWidget() == reader->view());
    }

    void pictureGoesToDelegate_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expectedCount");

        QTest::newRow("code 128") << ZintPicture::kCode128 << kTwentyDigits << 1;
        QTest::newRow("qr") << ZintPicture::kQrCode << QStringLiteral("a;b") << 1;
        QTest::newRow("i25 switched off") << ZintPicture::kInterleaved2of5 << kTwentyDigits << 0;
        // Symbology 0 picks ZintPicture::blank instead of a code.
        QTest::newRow("blank") << 0 << QString() << 0;
    }

    void pictureGoesToDelegate()
    {
        QFETCH(int, symbology);
        QFETCH(QString, text);
        QFETCH(int, expectedCount);

        const QString path = symbology ? ZintPicture::make(m_dir, symbology, text) : ZintPicture::blank(m_dir);
        QVERIFY(!path.isEmpty());
        Stage stage;
        const std::shared_ptr<Presenter> &presenter = stage.presenter;

        auto reader = stage.reader();
        // I25 is off for every row, which is why the i25 row expects no symbols.
        reader->scanner().setSymbologyConfig(platform::ZBarSymbolType::I25, platform::ZBarConfig::Enable, 0);
        presenter->presentViewController(reader, true);
        QVERIFY(reader->view()->isVisible());

        // Typed into the picture entry as a user would.
        auto *entry = reader->view()->findChild<QLineEdit *>(QStringLiteral("picturePath"));
        QVERIFY(entry && entry->isVisible());
        QTest::keyClicks(entry, path);
        QTest::mouseClick(reader->view()->findChild<QPushButton *>(QStringLiteral("openPicture")), Qt::LeftButton);

        // Exactly one call with the results key even when nothing is read, so a blank picture
        // still finishes the reader.
        QCOMPARE(presenter->calls, 1);
        QVERIFY(presenter->hadResultsKey);
        QCOMPARE(presenter->results.size(), expectedCount);
        if (expectedCount)
            QCOMPARE(presenter->results.first().data, text);
        // The presenter's dismiss has cleared the presentation and hidden the reader.
        QVERIFY(!presenter->presentedViewController());
        QVERIFY(!reader->view()->isVisible());
        // A finished reader hands over nothing more.
        QVERIFY(!reader->scanImageFile(path));
        QCOMPARE(presenter->calls, 1);
    }

    void unreadablePictureStaysInReader()
    {
        Stage stage;
        const std::shared_ptr<Presenter> &presenter = stage.presenter;
        auto reader = stage.reader();
        presenter->presentViewController(reader, false);

        // A missing file and non-picture bytes both return false, show the message label and leave
        // the reader presented without any delegate call.
        QVERIFY(!reader->scanImageFile(m_dir.filePath(QStringLiteral("missing.png"))));
        QFile notPicture(m_dir.filePath(QStringLiteral("note.png")));
        QVERIFY(notPicture.open(QIODevice::WriteOnly));
        notPicture.write("not a picture");
        notPicture.close();
        QVERIFY(!reader->scanImageFile(notPicture.fileName()));
        QCOMPARE(presenter->calls, 0);
        QVERIFY(reader->view()->findChild<QLabel *>(QStringLiteral("message"))->isVisible());
        QCOMPARE(presenter->presentedViewController(), reader.get());

        // The reader still reads a good picture afterwards.
        QVERIFY(reader->scanImageFile(ZintPicture::make(m_dir, ZintPicture::kCode128, kTwentyDigits)));
        QCOMPARE(presenter->calls, 1);
    }

    void cancelDismissesWithoutResult()
    {
        Stage stage;
        const std::shared_ptr<Presenter> &presenter = stage.presenter;
        auto reader = stage.reader();
        std::weak_ptr<platform::ZBarReaderViewController> weak = reader;
        presenter->presentViewController(reader, true);
        // After reset() only the presentation holds the reader.
        reader.reset();

        // Cancel, the first toolbar item, dismisses without calling the delegate; QTRY_VERIFY
        // waits through the event loop until the reader is destroyed.
        QTest::mouseClick(weak.lock()->toolbar()->items().at(0), Qt::LeftButton);
        QVERIFY(!presenter->presentedViewController());
        QCOMPARE(presenter->calls, 0);
        QTRY_VERIFY(weak.expired());
    }

    void noCameraLeavesPictureEntry()
    {
        Stage stage;
        const std::shared_ptr<Presenter> &presenter = stage.presenter;
        auto reader = std::make_shared<platform::ZBarReaderViewController>();
        // A path that does not exist, so no camera starts and the picture entry is shown instead.
        reader->setVideoDevice(m_dir.filePath(QStringLiteral("video-none")));
        presenter->presentViewController(reader, false);
        QVERIFY(!reader->isCameraRunning());
        QVERIFY(reader->view()->findChild<QLineEdit *>(QStringLiteral("picturePath"))->isVisible());
        // The picture button hides and shows the entry again.
        auto *picture = reader->view()->findChild<QToolButton *>(QStringLiteral("picture"));
        QTest::mouseClick(picture, Qt::LeftButton);
        QVERIFY(!reader->view()->findChild<QLineEdit *>(QStringLiteral("picturePath"))->isVisible());
        QTest::mouseClick(picture, Qt::LeftButton);
        QVERIFY(reader->view()->findChild<QLineEdit *>(QStringLiteral("picturePath"))->isVisible());
    }

    void cameraRefusesWhatIsNoVideoDevice()
    {
        platform::ZBarCamera camera;
        QVERIFY(!camera.start(m_dir.filePath(QStringLiteral("video-none"))));
        QVERIFY(!camera.isRunning());
        // A device node that exists but is no camera.
        QVERIFY(!camera.start(QStringLiteral("/dev/null")));
        QVERIFY(!camera.isRunning());
        camera.stop();
    }

    void readerWithoutLiveDelegateDismissesItself()
    {
        Stage stage;
        const std::shared_ptr<Presenter> &root = stage.presenter;
        // Made without Stage so that its delegate can be an object that dies at the end of the
        // inner block.
        auto reader = std::make_shared<platform::ZBarReaderViewController>();
        {
            // A delegate object that is gone by the time of the result.
            auto gone = std::make_shared<Presenter>();
            reader->setReaderDelegate(gone.get());
        }
        QVERIFY(!reader->readerDelegate());
        root->presentViewController(reader, false);
        // Even a blank picture returns true here: the reader dismisses itself from root, with no
        // call on root.
        QVERIFY(reader->scanImageFile(ZintPicture::blank(m_dir)));
        QVERIFY(!root->presentedViewController());
        QCOMPARE(root->calls, 0);
    }

private:
    QTemporaryDir m_dir;
};

LQ_PLATFORM_TEST_MAIN(TestScan)

#include "tst_scan.moc"
