#pragma once

#include "service/PmpMessages.h"

#include <QString>

// What the form screens' base does with a decoded reply before the screen sees it.
struct FormReplyGateDecision
{
    bool handOver = false;   // call the screen's handleResponseMessage
    bool showTip = false;    // show tipText as the error tip (a null text shows an empty tip)
    QString tipText;
};

// The reply gate: a transport success ("00") reaches the screen when its business result
// is "ZRR0000" or "00", or when the call is one of the taxpayer-school calls (which judge
// their own results); another business result becomes the error tip with "RTNMSG"; a
// transport failure reaches nothing and shows nothing. Writes the gate's two log lines for
// transport successes, with secrets masked.
FormReplyGateDecision evaluateFormReplyGate(const PmpRequestMessage &request, const PmpResponsesMessage &response);
