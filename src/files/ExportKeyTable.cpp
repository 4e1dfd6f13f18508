/*
 * Holds the fixed vocabulary of the exchange file and turns an id into its key text and a key text
 * back into its id.
 */
#include "files/ExportKeyTable.h"

// The position in the array is the id, so the order must follow the constants in the header: "RXF"
// stands at index 28, which is kRxf.
const std::array<std::string_view, CExportKeyTable::kSize> CExportKeyTable::kKeys{
    "",          "CNVDATA",    "NXCNVDATA",   "VTDATA",      "VTWSDATA",
    "SRDATA",    "SRWRDATA",   "FCCDATA",     "NXDNDATA",    "LTRDATA",
    "REPDATA",   "FCCREPDATA", "CVLLIST",     "CVLST",       "5TONESEL",
    "5TONEST",   "FREQTABLE",  "NMHUNTTABLE", "STHUNTTABLE", "SIINFO",
    "MDCIDLIST", "NXDNUNIT",   "NXDNGROUP",   "NXDNST",      "ZN",
    "CH",        "GRP",        "GID",         "RXF",         "TXF",
    "FCCCH",     "CHTYPE",     "TXMODE",      "RXSIG",       "TXSIG",
    "RXRAN",     "TXRAN",      "CHSPAN",      "CHSPNX",      "GRID",
    "IDMODE",    "SCANADD",    "ENCID",       "DECID",       "SHIFT",
    "TEL",       "AREA",       "HOME",        "NUM",         "ID",
    "STS",       "NAME",       "INH",         "CODE",        "MSG",
    "FLEET",     "SITE",       "FREQNUM",     "CHSP",        ""};

std::string_view CExportKeyTable::Key(int id) {
    return id >= 0 && id < kSize ? kKeys[static_cast<std::size_t>(id)] : std::string_view{};
}

int CExportKeyTable::Find(std::string_view field) {
    // The search stops before kEnd, so an empty field finds id 0 and not the closing entry.
    for (int id = 0; id < kEnd; ++id) {
        if (kKeys[static_cast<std::size_t>(id)] == field) {
            return id;
        }
    }
    return -1;
}
