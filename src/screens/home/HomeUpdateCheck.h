#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The home screen's update check: reads the update feed, offers an update in an alert and
// opens the download address when the offer is taken. A silent check (at every start) shows
// only an offer; one the user asked for also tells an up-to-date client and a failed read.
class HomeUpdateCheck
{
public:
    using FetchText = std::function<QString(const QUrl &url, QString *error)>;
    using ShowAlert = std::function<void(const QString &title, const QString &message, const QString &cancel,
                                         const QStringList &others, int tag)>;

    static constexpr int kUpdateOptionalTag = 10000;
    static constexpr int kUpdateCompulsoryTag = 10001;
    static constexpr int kUpToDateTag = 10002;

    HomeUpdateCheck(FetchText fetchText, ShowAlert showAlert);

    void check(bool silent, bool isAppStore);
    // Opens the download address when the button takes an offer; other alerts do nothing.
    void alertButtonTapped(int alertTag, int buttonIndex) const;

    QString downloadUrl() const { return download_url; }

private:
    FetchText m_fetchText;
    ShowAlert m_showAlert;
    QString download_url;
};
