namespace fenq {

int Well(int x) { return x + 1; }

}  // namespace fenq
