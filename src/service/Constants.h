#pragma once

#include <QString>

#include <cstdint>

// Service addresses, function ids, reply keys and limits shared by the screens.
extern const QString kParamSeparator;
extern const QString kServiceUrl;
extern const QString kFuncIdNsrfpcy;
extern const QString kFuncIdNsrkjqk;
extern const QString kFuncIdFpEwm;
extern const QString kServIdKey;
extern const QString kFuncIdZrrLogin;
extern const QString kFuncIdNsrxxLogin;
extern const QString kFuncIdGrsdssbmx;
extern const QString kFuncIdGrsdswsqk;
extern const QString kFuncIdZmkjqk;
extern const QString kFuncIdZmkjqkmx;
extern const QString kFuncIdZrrGrcbxx;
extern const QString kFuncIdZrrGrcbxxdw;
extern const QString kFuncIdZrrSbfjfcx;
extern const QString kFuncIdZrrYhwtdkcx;
extern const QString kXssxKey;
extern const QString kHighlightMark;
extern const QString kResultSuccess;
extern const QString kReturnCodeOk;
extern const QString kRtnCodeZrrOk;
extern const QString kMessageInfoKey;
extern const QString kRtnCodeKey;
extern const QString kRtnMsgKey;
extern const QString kDtailInfoKey;
extern const QString kXssxOrderKey;
extern const QString kXssxChKey;
extern const QString kDltxidKey;
extern const QString kMyKey;
extern const QString kGrsbhKey;
extern const QString kSfzhKey;
extern const std::int32_t kDefaultMaxInputLength;
extern const QString kServerBaseUrl;
extern const std::int32_t kWebRequestTimeout;
extern const QString kAppConfigUrl;

// The bureau's addresses for a host and its two ports; kServerBaseUrl, kServiceUrl and
// kAppConfigUrl are these for BureauConfig's host and ports.
struct BureauAddresses {
    QString serverBaseUrl;   // HTTPS origin of the web pages, no trailing "/"
    QString serviceUrl;      // the service endpoint on that origin
    QString appConfigUrl;    // the configuration over plain HTTP; port 80 is left out
};
BureauAddresses composeBureauAddresses(const QString &host, int httpsPort, int httpPort);
