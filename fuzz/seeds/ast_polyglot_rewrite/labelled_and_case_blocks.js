\
S\
./s\
js\
import a from 'a';
lbl: {}
/'/.test(s);
switch (x) { case 1: {}
/'/.test(s); }
void {}
/'/.test(s);
const d = await r.json();
