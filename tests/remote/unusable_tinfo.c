/* A libtinfo.so.6 that holds none of the terminfo functions. */
int fenq_no_terminfo_here = 0;
