#pragma once

#include "platform/widgets/LazyImage.h"

#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace platform {

class IntroView;

// One panel of the walkthrough: a picture filling the view, with optional texts. A named
// picture is decoded when its panel is about to be shown, at the size the view draws it.
struct IntroPanel {
    LazyImage image;
    QString title;
    QString description;
};

// Told when the walkthrough ends; every callback is optional.
class IntroViewDelegate
{
public:
    virtual ~IntroViewDelegate() = default;
    virtual void introDidFinish(IntroView *) {}
    virtual void introDidChangePanel(IntroView *, int) {}
};

// A full-screen walkthrough of picture panels: swiped left and right, ended by the skip
// button at any time or by the enter button (or a swipe on) on the last panel. It fades
// out and deletes itself when it ends.
class IntroView : public QWidget
{
    Q_OBJECT
public:
    IntroView(const QRect &frame, const QList<IntroPanel> &panels, QWidget *parent = nullptr);

    void setDelegate(IntroViewDelegate *delegate) { m_delegate = delegate; }
    void setCompletion(std::function<void()> completion) { m_completion = std::move(completion); }
    // Becomes a child of the view, above everything in it.
    void showInView(QWidget *view);

    int panelCount() const { return int(m_panels.size()); }
    QList<IntroPanel> panels() const { return m_panels; }
    int currentPanel() const { return m_current; }
    void setCurrentPanel(int index);
    bool isFinished() const { return m_finished; }
    void finish();

    QPushButton *skipButton() const { return m_skip; }
    QPushButton *enterButton() const { return m_enter; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutButtons();
    const QImage &panelImage(int index);

    QList<IntroPanel> m_panels;
    int m_current = 0;
    bool m_finished = false;
    IntroViewDelegate *m_delegate = nullptr;
    std::function<void()> m_completion;
    QPushButton *m_skip;
    QPushButton *m_enter;
    QVariantAnimation m_fade;
    qreal m_opacity = 1.0;
    QPointF m_pressPos;
    bool m_pressed = false;
};

} // namespace platform
