#pragma once

#include "model/TaxLocationObject.h"

#include <QString>

#include <optional>

// Finds one office of the tax-office feed by its index, for a "bsdt://" address: the first
// entry of "taxlocation" whose "index" is the same text. The index arrives as the web engine
// wrote the address, which turns a host-like text into its canonical form ("21" into
// "0.0.0.21", upper case into lower case), so only when no entry is the same text, the first
// whose index reads the same in that form is taken. The office is read as the office tree
// reads it, work time included, so the map's panel never keeps another office's hours. Absent
// when the feed is missing, not JSON, or has no such entry.
std::optional<TaxLocationObject> findTaxOffice(const QString &feedText, const QString &index);
