\
S\
./s\
js\
import a from 'a';
const o = {} / 2; const s = '/';
const t = `${ {} / 2 }`;
if (x) {}
/'/.test(s);
const h = 1. / 2; const k = 1_0. / 2; const q = '/';
/*
import b from 'b';
*/
const d = await r.json();
