#pragma once

#include "service/BureauConfig.h"

#include <QString>

#include <cstdint>

// Service addresses, function ids, reply keys and limits shared by the screens.
// Defined here as inline constants rather than in a source file: a global of any file that
// includes this header may then copy them while the program starts, because C++17 sets up
// an inline constant before the globals that follow its definition.

// The bureau's addresses for a host and its two ports; kServerBaseUrl, kServiceUrl and
// kAppConfigUrl are these for BureauConfig's host and ports.
struct BureauAddresses {
    QString serverBaseUrl;   // HTTPS origin of the web pages, no trailing "/"
    QString serviceUrl;      // the service endpoint on that origin
    QString appConfigUrl;    // the configuration over plain HTTP; port 80 is left out
};
inline BureauAddresses composeBureauAddresses(const QString &host, int httpsPort, int httpPort)
{
    const QString https = BureauConfig::httpsOrigin(host, httpsPort);
    return {https, https + QStringLiteral("/app/service.html"),
            BureauConfig::httpOrigin(host, httpPort) + QStringLiteral("/static/mobileSoft/app/config/app_config.json")};
}
inline BureauAddresses configuredBureauAddresses()
{
    return composeBureauAddresses(BureauConfig::host(), BureauConfig::httpsPort(), BureauConfig::httpPort());
}

// Addresses of the bureau and the separator of request parameter lists.
inline const QString kParamSeparator = QStringLiteral(";");
inline const QString kServerBaseUrl = configuredBureauAddresses().serverBaseUrl;
inline const QString kServiceUrl = configuredBureauAddresses().serviceUrl;
inline const QString kAppConfigUrl = configuredBureauAddresses().appConfigUrl;

// Function ids of the service.
inline const QString kFuncIdNsrfpcy = QStringLiteral("nsrfpcy");
inline const QString kFuncIdNsrkjqk = QStringLiteral("nsrkjqk");
inline const QString kFuncIdFpEwm = QStringLiteral("fpEwm");
inline const QString kServIdKey = QStringLiteral("servId");
inline const QString kFuncIdZrrLogin = QStringLiteral("zrr_login");
inline const QString kFuncIdNsrxxLogin = QStringLiteral("nsrxx_login");
inline const QString kFuncIdGrsdssbmx = QStringLiteral("grsdssbmx");
inline const QString kFuncIdGrsdswsqk = QStringLiteral("grsdswsqk");
inline const QString kFuncIdZmkjqk = QStringLiteral("zmkjqk");
inline const QString kFuncIdZmkjqkmx = QStringLiteral("zmkjqkmx");
inline const QString kFuncIdZrrGrcbxx = QStringLiteral("zrr_grcbxx");
inline const QString kFuncIdZrrGrcbxxdw = QStringLiteral("zrr_grcbxxdw");
inline const QString kFuncIdZrrSbfjfcx = QStringLiteral("zrr_sbfjfcx");
inline const QString kFuncIdZrrYhwtdkcx = QStringLiteral("zrr_yhwtdkcx");

// The invoice reply (its own format, without the envelope below). kXssxKey, lower case,
// is its display-order key; the list reply's "XSSX" is kXssxOrderKey.
inline const QString kXssxKey = QStringLiteral("xssx");
inline const QString kHighlightMark = QStringLiteral("@");
inline const QString kResultSuccess = QStringLiteral("success");

// Result codes: kReturnCodeOk is the transport's success and also a business success.
inline const QString kReturnCodeOk = QStringLiteral("00");
inline const QString kRtnCodeZrrOk = QStringLiteral("ZRR0000");

// The envelope of every other reply and its list reply. kXssxOrderKey, upper case, names
// the lists of a "DTAILINFO" and starts each list's field-key key; the invoice reply's
// "xssx" is kXssxKey.
inline const QString kMessageInfoKey = QStringLiteral("MESSAGEINFO");
inline const QString kRtnCodeKey = QStringLiteral("RTNCODE");
inline const QString kRtnMsgKey = QStringLiteral("RTNMSG");
inline const QString kDtailInfoKey = QStringLiteral("DTAILINFO");
inline const QString kXssxOrderKey = QStringLiteral("XSSX");
inline const QString kXssxChKey = QStringLiteral("XSSX_CH");

// Row keys of the personal login's reply.
inline const QString kDltxidKey = QStringLiteral("DLTXID");
inline const QString kMyKey = QStringLiteral("MY");
inline const QString kGrsbhKey = QStringLiteral("GRSBH");
inline const QString kSfzhKey = QStringLiteral("SFZH");

// Limits.
inline constexpr std::int32_t kDefaultMaxInputLength = 1000;
inline constexpr std::int32_t kWebRequestTimeout = 10;
