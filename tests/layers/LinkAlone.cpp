// Linked with every object of one game layer and only the layers below it: a call from the
// layer into a higher one leaves a symbol undefined and fails this link.
int main() { return 0; }
