/*
 * A small function that adds one, laid out with irregular spacing.
 */
#include <string>
namespace fenq {
int  Badly( int x ){return x+1;}
}
