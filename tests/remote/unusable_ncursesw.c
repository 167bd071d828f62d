/* A libncursesw.so.6 that holds none of the curses functions. */
int fenq_no_curses_here = 0;
