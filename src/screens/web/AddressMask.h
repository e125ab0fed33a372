#pragma once

#include <QString>

// The address with the values of secret query parameters (login identifiers, passwords,
// codes) and personal numbers masked, for the system log. The rest of the text is kept as it was.
QString maskedAddressForLog(const QString &address);
