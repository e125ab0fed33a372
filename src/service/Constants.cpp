/*
 * Defines the shared service constants out of line. The three bureau addresses are composed once
 * from BureauConfig's host and ports, which honour the environment; the rest are fixed function
 * ids, reply keys and limits.
 */
#include "service/Constants.h"

#include "service/BureauConfig.h"

BureauAddresses composeBureauAddresses(const QString &host, int httpsPort, int httpPort)
{
    const QString https = QStringLiteral("https://%1:%2").arg(host).arg(httpsPort);
    // Port 80 is dropped from the plain-HTTP origin, just as BureauConfig::httpOrigin drops it.
    const QString http = httpPort == 80 ? QStringLiteral("http://%1").arg(host)
                                        : QStringLiteral("http://%1:%2").arg(host).arg(httpPort);
    return {https, https + QStringLiteral("/app/service.html"),
            http + QStringLiteral("/static/mobileSoft/app/config/app_config.json")};
}

namespace {
const BureauAddresses &configuredAddresses()
{
    // Composed on the first call and kept, so all three address constants come from a single read
    // of the environment and agree with each other.
    static const BureauAddresses addresses =
        composeBureauAddresses(BureauConfig::host(), BureauConfig::httpsPort(), BureauConfig::httpPort());
    return addresses;
}
} // namespace

const QString kParamSeparator = QStringLiteral(";");
// These globals are set while the program starts, through a function-local static, so they do not
// depend on the order in which other files' globals are set up.
const QString kServerBaseUrl = configuredAddresses().serverBaseUrl;
const QString kServiceUrl = configuredAddresses().serviceUrl;
const QString kAppConfigUrl = configuredAddresses().appConfigUrl;
const QString kFuncIdNsrfpcy = QStringLiteral("nsrfpcy");
const QString kFuncIdNsrkjqk = QStringLiteral("nsrkjqk");
const QString kFuncIdFpEwm = QStringLiteral("fpEwm");
const QString kServIdKey = QStringLiteral("servId");
const QString kFuncIdZrrLogin = QStringLiteral("zrr_login");
const QString kFuncIdNsrxxLogin = QStringLiteral("nsrxx_login");
const QString kFuncIdGrsdssbmx = QStringLiteral("grsdssbmx");
const QString kFuncIdGrsdswsqk = QStringLiteral("grsdswsqk");
const QString kFuncIdZmkjqk = QStringLiteral("zmkjqk");
const QString kFuncIdZmkjqkmx = QStringLiteral("zmkjqkmx");
const QString kFuncIdZrrGrcbxx = QStringLiteral("zrr_grcbxx");
const QString kFuncIdZrrGrcbxxdw = QStringLiteral("zrr_grcbxxdw");
const QString kFuncIdZrrSbfjfcx = QStringLiteral("zrr_sbfjfcx");
const QString kFuncIdZrrYhwtdkcx = QStringLiteral("zrr_yhwtdkcx");
// Lower-case key of the invoice reply, kept separate from the upper-case "XSSX" of the list reply
// below.
const QString kXssxKey = QStringLiteral("xssx");
const QString kHighlightMark = QStringLiteral("@");
const QString kResultSuccess = QStringLiteral("success");
const QString kReturnCodeOk = QStringLiteral("00");
const QString kRtnCodeZrrOk = QStringLiteral("ZRR0000");
const QString kMessageInfoKey = QStringLiteral("MESSAGEINFO");
const QString kRtnCodeKey = QStringLiteral("RTNCODE");
const QString kRtnMsgKey = QStringLiteral("RTNMSG");
const QString kDtailInfoKey = QStringLiteral("DTAILINFO");
const QString kXssxOrderKey = QStringLiteral("XSSX");
const QString kXssxChKey = QStringLiteral("XSSX_CH");
const QString kDltxidKey = QStringLiteral("DLTXID");
const QString kMyKey = QStringLiteral("MY");
const QString kGrsbhKey = QStringLiteral("GRSBH");
const QString kSfzhKey = QStringLiteral("SFZH");
// Fixed limits: a default maximum input length of 1000 and a web request timeout value of 10.
const std::int32_t kDefaultMaxInputLength = 1000;
const std::int32_t kWebRequestTimeout = 10;
