''\
Order\
../schema\
tsx\
import fetch from 'node-fetch';

async function load(id: string) {
  const res = await fetch(`/orders/${id}`);
  const body = await res.json();
  return body;
}
async function again(r: Response) {
  return await r.json();
}
