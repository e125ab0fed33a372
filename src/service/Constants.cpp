#include "service/Constants.h"

#include "service/BureauConfig.h"

namespace {
QString httpsOrigin()
{
    return QStringLiteral("https://%1:%2").arg(BureauConfig::host()).arg(BureauConfig::httpsPort());
}

QString httpOrigin()
{
    const int port = BureauConfig::httpPort();
    return port == 80 ? QStringLiteral("http://%1").arg(BureauConfig::host())
                      : QStringLiteral("http://%1:%2").arg(BureauConfig::host()).arg(port);
}
} // namespace

const QString kParamSeparator = QStringLiteral(";");
const QString kServerBaseUrl = httpsOrigin();
const QString kServiceUrl = httpsOrigin() + QStringLiteral("/app/service.html");
const QString kAppConfigUrl = httpOrigin() + QStringLiteral("/static/mobileSoft/app/config/app_config.json");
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
const std::int32_t kDefaultMaxInputLength = 1000;
const std::int32_t kWebRequestTimeout = 10;
