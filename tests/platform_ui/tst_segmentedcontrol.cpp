/*
 * Checks that a SegmentedControl emits valueChanged only for user taps that change the selection,
 * not for a selection set from code, and how it handles an out-of-range index and a disabled
 * segment.
 */
#include "common/PlatformTestMain.h"

#include "platform/ui/SegmentedControl.h"

using platform::SegmentedControl;

class TestSegmentedControl : public QObject
{
    Q_OBJECT
private slots:
    void tapsChangeTheValueCodeDoesNot()
    {
        SegmentedControl control({QStringLiteral("区局"), QStringLiteral("服务厅")});
        control.setGeometry(0, 10, 320, 60);
        control.setTintColor(QColor(0x42, 0x8b, 0xca));
        control.setSelectedSegmentIndex(0);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QSignalSpy changed(&control, &SegmentedControl::valueChanged);

        control.setSelectedSegmentIndex(1);
        QCOMPARE(control.selectedSegmentIndex(), 1);
        // Setting the index from code moves the selection silently.
        QCOMPARE(changed.size(), 0);

        QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRect(0).center());
        QCOMPARE(control.selectedSegmentIndex(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().first().toInt(), 0);

        // The selected segment again, or a press dragged off to the other one: nothing.
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.segmentRect(0).center());
        QTest::mousePress(&control, Qt::LeftButton, {}, control.segmentRect(0).center());
        QTest::mouseRelease(&control, Qt::LeftButton, {}, control.segmentRect(1).center());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(control.selectedSegmentIndex(), 0);

        // tapSegment acts as a user tap, so it emits where setSelectedSegmentIndex does not.
        control.tapSegment(1);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(control.selectedSegmentIndex(), 1);
    }

    void outOfRangeSelectionMeansNone()
    {
        SegmentedControl control({QStringLiteral("a"), QStringLiteral("b")});
        control.setSelectedSegmentIndex(5);
        // An index past the two segments clears the selection to kNoSegment rather than being
        // clamped.
        QCOMPARE(control.selectedSegmentIndex(), SegmentedControl::kNoSegment);
        control.setEnabledForSegmentAtIndex(false, 1);
        QSignalSpy changed(&control, &SegmentedControl::valueChanged);
        // A disabled segment ignores taps but keeps its title.
        control.tapSegment(1);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(control.titleForSegmentAtIndex(1), QStringLiteral("b"));
    }
};

LQ_PLATFORM_TEST_MAIN(TestSegmentedControl)

#include "tst_segmentedcontrol.moc"
