\
S\
./s\
ts\
import a from 'a';
function f(): void {}
/'/.test(s);
const t = `
import b from 'b';
`;
const d = await r.json();
