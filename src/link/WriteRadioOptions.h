#pragma once

// The choices around a radio write that last for the whole run, from one opening of the write
// dialog to the next: whether the radio's clock is set after a write, whether the dialog stays
// for the next radio, whether the data's own ID goes over the radio's, and which of the two
// ignition warnings the user asked not to see again.
class CWriteRadioOptions {
public:
    static CWriteRadioOptions& Instance();

    bool timeAdjustment = false;
    bool consecutiveWrite = false;
    bool ownIdOverwrite = true;
    bool hideIgnitionWarning1 = false;
    bool hideIgnitionWarning2 = false;
};
