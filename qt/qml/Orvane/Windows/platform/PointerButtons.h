#pragma once

namespace Orvane::Platform
{

    // Whether the left button is down now, as the display server has it. The application's own
    // button state lags behind: the press it is handling may already have been released.
    bool isLeftButtonDown();

}
