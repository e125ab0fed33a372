/*
 * Starts the platform's application with TAVOAppDelegate as its delegate.
 */
#include "app/TAVOAppDelegate.h"

int main(int argc, char *argv[])
{
    return platform::applicationMain<TAVOAppDelegate>(argc, argv);
}
